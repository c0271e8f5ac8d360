// A small app scene for the screens' tests: the store, progress, sound and music, the top panel's score and
// spare-ball counters, and a receiver standing in for the app controller at the root.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

namespace astro::test {

/// Records the named messages that reach the root, with the game time each arrived at.
class MessageRecorder : public engine::Component {
  public:
    struct Received {
        std::string name;
        double time;
    };
    std::vector<Received> received;
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Received& r : received) names.push_back(r.name);
        return names;
    }

    void MessagePlay() { Note("MessagePlay"); }
    void MessageRetry() { Note("MessageRetry"); }
    void MessageNext() { Note("MessageNext"); }
    void MessageLogOut() { Note("MessageLogOut"); }
    void MessageLevel() { Note("MessageLevel"); }
    void MessageQuit() { Note("MessageQuit"); }
    void MessageIconOptions() { Note("MessageIconOptions"); }
    void MessageIconMore() { Note("MessageIconMore"); }

    static constexpr engine::MessageHandler<MessageRecorder> kMessages[] = {
        {"MessagePlay", &MessageRecorder::MessagePlay},
        {"MessageRetry", &MessageRecorder::MessageRetry},
        {"MessageNext", &MessageRecorder::MessageNext},
        {"MessageLogOut", &MessageRecorder::MessageLogOut},
        {"MessageLevel", &MessageRecorder::MessageLevel},
        {"MessageQuit", &MessageRecorder::MessageQuit},
        {"MessageIconOptions", &MessageRecorder::MessageIconOptions},
        {"MessageIconMore", &MessageRecorder::MessageIconMore}};
    ENGINE_MESSAGES(kMessages)

  private:
    void Note(std::string name) { received.push_back({std::move(name), world().clock().time()}); }
};

class AppScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.01f;

    AppScene() {
        world.makeCurrent();
        world.setPreferences(&prefs);
        root = &world.createObject("App");
        recorder = &root->addComponent<MessageRecorder>();
        data = &world.createObject("Data", root).addComponent<CData>();

        engine::GameObject& audio = world.createObject("Audio", root);
        hitBat.name = "audioClipBallHitBat";
        hitBat.length = 0.2f;
        tick.name = "audioClipCountTick";
        tick.length = 0.05f;
        chime.name = "audioClipStarChime";
        chime.length = 0.9f;
        sound = &audio.addComponentWith<CSoundManager>([&](CSoundManager& s) {
            for (int i = 0; i < 2; ++i)
                s.audioSources.push_back(
                    &world.createObject("Source", &audio).addComponent<engine::AudioSource>());
            s.audioClipBallHitBat = &hitBat;
            s.audioClipCountTick = &tick;
            s.audioClipStarChime = &chime;
        });
        music = &audio.addComponentWith<CMusicManager>([&](CMusicManager& m) {
            m.audioSource = &world.createObject("MusicSource", &audio).addComponent<engine::AudioSource>();
        });

        engine::GameObject& panel = world.createObject("GameTopPanel", root);
        engine::UIText& scoreText = world.createObject("Value", &panel).addComponent<engine::UIText>();
        score = &panel.addComponentWith<CScore>([&](CScore& s) { s.text = &scoreText; });
        engine::UIText& ballsText = world.createObject("Value", &panel).addComponent<engine::UIText>();
        balls = &world.createObject("Balls", &panel).addComponentWith<CBalls>([&](CBalls& b) {
            b.text = &ballsText;
        });
    }

    /// The scene's one T (a test cannot go on without it).
    template <class T>
    static T& Found() {
        T* t = T::Instance();
        if (t == nullptr) {
            ADD_FAILURE() << "the scene has no such component";
            std::abort();
        }
        return *t;
    }
    /// Activates the dialog and opens it as the app controller does.
    template <class T>
    static T& Open(float fDelay, float fSpeed, bool bPause = false) {
        T& dialog = Found<T>();
        dialog.gameObject().setActive(true);
        dialog.ScrollOn(fDelay, fSpeed, bPause);
        return dialog;
    }

    /// Runs frames for `seconds` of game time.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }

    /// The active button of that name (what a player or the app's script can press), or nullptr.
    engine::UIButton* ActiveButton(std::string_view name) const {
        std::vector<engine::UIButton*> buttons;
        for (const engine::GameObject* r : world.roots()) r->getComponentsInChildren(buttons);
        for (engine::UIButton* b : buttons) {
            if (b->gameObject().name() == name && b->isActiveAndEnabled()) return b;
        }
        return nullptr;
    }
    /// Presses the active button of that name; false when there is none or it refused the press.
    bool Press(std::string_view name) {
        engine::UIButton* button = ActiveButton(name);
        return button != nullptr && button->click();
    }

    /// Stores a finished level the way the won sequence does.
    void StoreResult(int32_t nLevel, int32_t nStars, int32_t nScore) {
        data->SetCurrentLevel(nLevel);
        data->SetStars(nStars);
        data->SetScore(nScore);
    }

    // The store and the clip outlive the world that points at them.
    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::AudioClip hitBat;
    engine::AudioClip tick;
    engine::AudioClip chime;
    engine::World world;
    engine::GameObject* root = nullptr;
    MessageRecorder* recorder = nullptr;
    CData* data = nullptr;
    CSoundManager* sound = nullptr;
    CMusicManager* music = nullptr;
    CScore* score = nullptr;
    CBalls* balls = nullptr;
};

}  // namespace astro::test
