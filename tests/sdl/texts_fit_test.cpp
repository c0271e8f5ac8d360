// Every text of every language laid out in its real panel at the smallest window (360 x 640), measured with
// the fonts the window draws with: a wrapped text must keep its words inside its box, a one-line text
// (titles, captions, buttons) may shrink, but not below a readable size. Every catalogue entry must be
// among the texts laid out, so a new text cannot slip past.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ads/house_cards.hpp"
#include "app/dialogs/dialog_text.hpp"
#include "app/flow/app_scenes.hpp"
#include "app/flow/mute_key.hpp"
#include "app/texts/game_texts.hpp"
#include "app/texts/languages.hpp"
#include "app/texts/player_texts.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/line_breaks.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/texts/catalogue.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "model/play_messages.hpp"
#include "model/spaceship_types.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// The canvas (1080 x 1728) fits the window's width at 360 x 640: a third of a pixel per unit.
constexpr float kPixelsPerUnit = static_cast<float>(kWidth) / 1080.0f;
// A one-line text may give up a third of its size to fit; smaller than that it no longer reads as the
// design meant it (and a caption of 30 units would fall under 7 pixels).
constexpr float kLeastShrink = 0.67f;
const std::filesystem::path kLocale = ASTRO_BINARY_DIR "/locale";

/// DejaVu faces by pixel size, as the window's text cache opens them.
class Fonts {
  public:
    ~Fonts() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
    TTF_Font* Get(int px, bool bold) {
        TTF_Font*& font = fonts_[{px, bold}];
        if (font == nullptr)
            font = TTF_OpenFont(bold ? engine::sdl::kDefaultBoldFont : engine::sdl::kDefaultRegularFont, px);
        return font;
    }
    int Width(std::string_view text, int px, bool bold) {
        int w = 0, h = 0;
        TTF_SizeUTF8(Get(px, bold), std::string(text).c_str(), &w, &h);
        return w;
    }

  private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

/// One language's run through every screen, checking each text it meets.
class Layout {
  public:
    Layout(std::string code, Fonts& fonts) : code_(std::move(code)), fonts_(fonts) {
        device_.setScreen(kWidth, kHeight, 160.f);
        device_.setPreferredLanguages({code_});
        std::ostringstream log;
        texts_ = App::LoadTexts(device_, kLocale, log);
        EXPECT_EQ(log.str(), "") << code_;
        world_.makeCurrent();
        world_.setDevice(&device_);
        world_.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        world_.setTexts(&texts_);
        RegisterAppScenes(world_, nullptr, "house");
    }

    /// Loads a scene and checks every text in the world.
    void Scene(const char* name) {
        world_.loadScene(name);
        // The first frame builds it, the second starts its components (the top panel's foreseen texts).
        for (int frame = 0; frame < 2; ++frame) {
            world_.frame(1.0f / 60.0f);
            for (engine::GameObject* root : world_.roots()) CheckAll(*root);
        }
    }

    /// The house cards in turn, in the interstitials' card.
    void Cards() {
        for (engine::GameObject* root : world_.roots()) {
            std::vector<engine::UIText*> all;
            root->getComponentsInChildren(all);
            for (engine::UIText* t : all) {
                engine::GameObject& object = t->gameObject();
                if (object.name() != "Title" || object.parent() == nullptr ||
                    object.parent()->name() != "Picture")
                    continue;
                engine::GameObject& card = *object.parent()->parent();
                for (int n = 0; n < static_cast<int>(player_texts::kHouseCards.size()); ++n) {
                    house_cards::ShowCard(card, kNoContent, n, "Marrowby", device_.productName());
                    CheckAll(card);
                }
                return;
            }
        }
        ADD_FAILURE() << "no house card";
    }

    /// Texts that change while the game runs, each in the box that shows it.
    void Changing() {
        Check("Title", dialog_text::LevelTitle(texts_, 100));
        Check("Body", std::string(texts_.tr(player_texts::kLostEnded)), "DialogLost");
        Check("Caption", std::string(texts_.tr("SOUND ON")), "MuteNotice");
        Check("Value", engine::fillIn(texts_.tr("%ds"), {"20"}), "PowerUp");
        Check("Caption", std::string(texts_.tr(player_texts::kMouseFollow)), "ButtonMouse");
        std::string stars(texts_.tr(player_texts::kFinaleStars));
        stars.replace(stars.find("{stars}"), 7, "180");
        stars.replace(stars.find("{most}"), 6, "180");
        Check("Score", stars, "DialogFinale");
        // The tips that name the controls in use, in the body of their panel.
        for (const CPlayMessages::CONTROL_TIP& tip : CPlayMessages::kControlTips)
            for (const std::string_view said : {tip.mouse, tip.keys, tip.pad})
                Body(tip.name, std::string(texts_.tr(said)));
        for (const CSpaceshipTypes::SHIP& ship : CSpaceshipTypes::kShips) {
            if (!ship.caption.empty()) Check("Caption", std::string(texts_.tr(ship.caption)), "PowerUp");
        }
    }

    /// Every catalogue entry's translation met at least once (a number or name filled in anywhere).
    void Covered(const engine::Catalogue& english) {
        for (const engine::Catalogue::Entry& e : english.entries()) {
            if (e.id == "Astrobrick") continue;  // the window's title bar, no panel of ours
            std::vector<std::string> forms;
            if (e.idPlural.empty()) {
                forms.emplace_back(texts_.tr(e.id));
            } else {
                for (const engine::Catalogue::Entry& t : texts_.catalogue().entries())
                    if (t.id == e.id) forms = t.forms;
                if (forms.empty()) forms = {e.id, e.idPlural};
            }
            bool met = false;
            for (const std::string& form : forms) met = met || Met(form);
            EXPECT_TRUE(met) << code_ << ": \"" << e.id << "\" is in no panel the test laid out";
        }
    }

    size_t checked() const { return seen_.size(); }

  private:
    void CheckAll(engine::GameObject& root) {
        std::vector<engine::UIText*> all;
        root.getComponentsInChildren(all);
        for (engine::UIText* text : all) {
            Fit(*text, text->text());
            for (const std::string& later : text->foreseen()) Fit(*text, later);
        }
    }

    // Checks `shown` in every text named `name` (under an object named `under`, when given).
    void Check(const char* name, const std::string& shown, const char* under = nullptr) {
        int found = 0;
        for (engine::GameObject* root : world_.roots()) {
            std::vector<engine::UIText*> all;
            root->getComponentsInChildren(all);
            for (engine::UIText* text : all) {
                if (text->gameObject().name() != name) continue;
                if (under != nullptr && PathOf(text->gameObject()).find(under) == std::string::npos) continue;
                Fit(*text, shown);
                ++found;
            }
        }
        EXPECT_GT(found, 0) << name;
    }

    // Checks `shown` in the body (the second text) of the message panel `name`.
    void Body(std::string_view name, const std::string& shown) {
        engine::GameObject* panel = world_.find(name);
        ASSERT_NE(panel, nullptr) << name;
        std::vector<engine::UIText*> texts;
        panel->getComponentsInChildren(texts);
        ASSERT_GE(texts.size(), 2u) << name;
        Fit(*texts[1], shown);
    }

    void Fit(const engine::UIText& text, const std::string& shown) {
        if (shown.empty()) return;
        seen_.insert(shown);
        const engine::GameObject& object = text.gameObject();
        const auto* rect = object.getComponent<engine::RectTransform>();
        if (rect == nullptr) return;
        const engine::Vec2 scale = object.lossyScale();
        const float boxW = rect->size().x * std::fabs(scale.x) * kPixelsPerUnit;
        const float boxH = rect->size().y * std::fabs(scale.y) * kPixelsPerUnit;
        const int px = static_cast<int>(std::lround(text.fontSize() * kPixelsPerUnit * std::fabs(scale.y)));
        const std::string where = code_ + " " + PathOf(object) + ": \"" + shown + "\"";
        if (text.fit() == engine::TextFit::Shrink) {
            const int width = fonts_.Width(shown, px, text.bold());
            if (static_cast<float>(width) <= boxW) return;
            const float kept = boxW / static_cast<float>(width);
            EXPECT_GE(kept, kLeastShrink)
                << where << " shrinks to " << static_cast<int>(kept * 100.f) << "% to fit " << boxW << " px";
            return;
        }
        const engine::sdl::MeasureText measure = [&](std::string_view piece) {
            return fonts_.Width(piece, px, text.bold());
        };
        const std::string lines = engine::sdl::BalanceLines(shown, static_cast<int>(boxW), measure);
        int count = 0;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            ++count;
            EXPECT_LE(static_cast<float>(measure(line)), boxW + 0.5f)
                << where << ": the line \"" << line << "\" is wider than " << boxW << " px";
        }
        // Lines stand a line skip apart; the last needs only its letters' height, the font's size.
        const int height = (count - 1) * TTF_FontLineSkip(fonts_.Get(px, text.bold())) + px;
        EXPECT_LE(static_cast<float>(height), boxH + 1.0f)
            << where << ": " << count << " lines take " << height << " px of " << boxH;
    }

    bool Met(const std::string& form) const {
        if (seen_.count(form) != 0) return true;
        if (engine::placeholdersOf(form).empty()) return false;
        // A placeholder stands for anything.
        std::string pattern;
        for (size_t i = 0; i < form.size(); ++i) {
            if (form[i] == '%' && i + 1 < form.size() && (form[i + 1] == 'd' || form[i + 1] == 's')) {
                pattern += ".+";
                ++i;
            } else if (form[i] == '{' && form.find('}', i) != std::string::npos) {
                pattern += ".+";
                i = form.find('}', i);
            } else {
                if (std::string("\\^$.|?*+()[]{}").find(form[i]) != std::string::npos) pattern += '\\';
                pattern += form[i];
            }
        }
        const std::regex re(pattern);
        for (const std::string& s : seen_)
            if (std::regex_match(s, re)) return true;
        return false;
    }

    const SceneContent kNoContent{};
    std::string code_;
    Fonts& fonts_;
    engine::HeadlessDevice device_;
    engine::Texts texts_;
    engine::World world_;
    std::set<std::string> seen_;
};

TEST(TextsFit, EveryTextOfEveryLanguageFitsItsPanelAtTheSmallestWindow) {
    ASSERT_TRUE(astro::test::StartSdl());
    engine::Catalogue english;
    std::string error;
    ASSERT_TRUE(engine::Catalogue::load(ASTRO_BINARY_DIR "/po/english.mo", english, error)) << error;
    Fonts fonts;
    std::vector<std::string> codes = {"en"};
    for (const App::CLanguage& language : App::Languages()) codes.emplace_back(language.szCode);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        Layout layout(code, fonts);
        layout.Scene("Consent");
        layout.Scene("Splash");
        layout.Cards();
        layout.Scene("Loading");
        layout.Scene("Game");
        layout.Changing();
        layout.Covered(english);
        EXPECT_GT(layout.checked(), 100u);
    }
}

}  // namespace
