// CAppSession.
#include "app/session/app_session.hpp"

#include "app/flow/app.hpp"
#include "app/flow/app_scenes.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/ui_system.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/game.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

namespace {

/// Sits beside CApp on the app root and hears the same level starts; it only reports them.
class CSessionListener : public engine::Component {
  public:
    // Set by AttachListener as the component is added; while it is null the handlers do nothing.
    CAppSession* session = nullptr;

    void MessagePlay() { Started(); }
    void MessageRetry() { Started(); }

    static constexpr engine::MessageHandler<CSessionListener> kMessages[] = {
        {"MessagePlay", &CSessionListener::MessagePlay},
        {"MessageRetry", &CSessionListener::MessageRetry},
    };
    ENGINE_MESSAGES(kMessages)

  private:
    void Started() {
        if (session != nullptr) session->OnLevelStarted();
    }
};

}  // namespace

CAppSession::CAppSession(engine::World& world, const AppSessionOptions& options)
    : world_(world),
      options_(options),
      bot_(options.hands),
      walker_(options.hands == CBot::HANDS::PAD ? engine::InputDevice::Pad : engine::InputDevice::Keyboard) {
    script_.SetSteps(options_.script);
    RegisterAppScenes(world_, options_.content, options_.adNetwork);
}

// The log belongs to an object in the world, so it is looked up again here; there is none if Start
// never ran.
CAppSession::~CAppSession() {
    if (CEventLog* log = CEventLog::Instance()) log->Close();
}

bool CAppSession::Start(std::string& error) {
    world_.makeCurrent();
    // The log and the progress outlive every scene, so they are made before the first one.
    engine::GameObject& logObject = world_.createObject("EventLog");
    logObject.setSurvivesSceneLoad(true);
    CEventLog& log = logObject.addComponent<CEventLog>();
    // An empty path means no file. If opening fails, Start returns before any scene is loaded.
    if (!options_.eventsPath.empty() && !log.Open(options_.eventsPath)) {
        error = "cannot write the event file " + options_.eventsPath + "; check that its folder exists";
        return false;
    }
    if (options_.eventsCapture != nullptr) log.Capture(options_.eventsCapture);
    world_.loadScene(kFirstScene);
    return true;
}

bool CAppSession::quitRequested() const {
    return world_.device().quitRequested();
}

void CAppSession::AttachListener() {
    CApp* app = CApp::Instance();
    if (app == nullptr || app->gameObject().getComponent<CSessionListener>() != nullptr) return;
    app->gameObject().addComponentWith<CSessionListener>([this](CSessionListener& l) { l.session = this; });
    // Heard after CApp, which sits first on the same object and acts on the same messages.
    app->gameObject().addComponentWith<CLevelEnd>(
        [this](CLevelEnd& end) { end.onResult = [this](LevelResult result) { OnLevelResult(result); }; });
}

void CAppSession::Frame() {
    world_.makeCurrent();
    const float dt = world_.clock().unscaledDeltaTime();
    CApp* app = world_.activeSceneName() == "Game" ? CApp::Instance() : nullptr;
    if (app != nullptr && app->started()) {
        AttachListener();
        if (options_.nLevel > 0 && !levelShortcutDone_) {
            levelShortcutDone_ = true;
            if (CData* data = CData::Instance()) data->SetCurrentLevel(options_.nLevel);
            app->gameObject().sendMessage("MessagePlay");
        }
    }
    CGame* game = CGame::Instance();
    bool botPlays = options_.autoplay && game != nullptr && game->isActiveAndEnabled();
    // The bot waits while the player's own press on a control runs, its release included.
    bool playerOwns = false;
    if (botPlays && options_.deviceInput) {
        const engine::InputState& device = world_.input();
        if (device.pointerPressed) playerGesture_ = world_.ui().targetAt(device.pointerScreen).any();
        playerOwns = playerGesture_;
        if (!device.pointerHeld) playerGesture_ = false;
        if (playerOwns) botPlays = false;
    }
    const bool byKeys = options_.autoplay && options_.hands != CBot::HANDS::POINTER;
    if (botPlays) {
        // A keyboard or pad player closes the openings with the keys, as any other screen.
        if (!byKeys) closer_.Frame(*game, options_.closeOpeningsAfter);
        bot_.Think(world_);
    } else if (botPlayed_ && !playerOwns) {
        // The bot lets go when its level ends, so the screens do not see a pointer held for ever.
        world_.input() = engine::InputState{};
        bot_ = CBot{options_.hands};
    }
    if (!playerOwns) botPlayed_ = botPlays;
    if (byKeys && !playerOwns) walker_.Frame(world_, dt);
    engine::InputState& input = world_.input();
    if (releasePending_) {
        releasePending_ = false;
        input.pointerScreen = tapAt_;
        input.pointerHeld = false;
        input.pointerPressed = false;
        input.pointerReleased = true;
        return;
    }
    const std::optional<engine::Vec2> tap = script_.Frame(world_, dt);
    if (!tap) return;
    if (options_.tap) {
        options_.tap(*tap);
        return;
    }
    tapAt_ = *tap;
    input.pointerScreen = tapAt_;
    input.pointerHeld = true;
    input.pointerPressed = true;
    input.pointerReleased = false;
    releasePending_ = true;
}

void CAppSession::Watch() {
    // Edges last one frame; the bot keeps its own pointer state while it plays.
    if (botPlayed_) {
        world_.input().backReleased = false;
    } else {
        world_.input().clearEdges();
    }
    // Once a second of real time the stream reaches its file, so that someone watching it sees the run go on.
    if (world_.clock().frameCount() % 60 == 0) {
        if (CEventLog* log = CEventLog::Instance()) log->Flush();
    }
    // Compares names, so loading the same scene again emits nothing.
    if (world_.activeSceneName() != lastScene_) {
        lastScene_ = world_.activeSceneName();
        CEventLog::Emit("scene_loaded", {{"scene", lastScene_}});
    }
}

void CAppSession::OnLevelStarted() {
    closer_.Reset();
    // A negative time means no level has started yet, so later starts keep the first time: play at
    // 3 s, retry at 20 s and a first result at 50 s give 47 s.
    if (levelStartedAt_ < 0.0) levelStartedAt_ = world_.clock().time();
}

void CAppSession::OnLevelResult(LevelResult result) {
    // Only the first result is kept and emitted; later ones are ignored.
    if (firstResult_ != LevelResult::NONE) return;
    firstResult_ = result;
    resultLevel_ = CGame::CurrentLevelNumber();
    resultSeconds_ = levelStartedAt_ >= 0.0 ? world_.clock().time() - levelStartedAt_ : 0.0;
    if (const CScore* score = CScore::Instance()) resultScore_ = score->number();
    // After a loss the stars stay at 0; otherwise they are the number CBalls holds at that moment.
    if (result != LevelResult::LOST) {
        if (const CBalls* balls = CBalls::Instance()) resultStars_ = balls->number();
    }
    CEventLog::Emit("result", {{"result", LevelResultName(result)},
                               {"level", resultLevel_},
                               {"score", resultScore_},
                               {"stars", resultStars_}});
}

void CAppSession::PauseLevel() {
    CGame* game = CGame::Instance();
    if (game != nullptr && game->isActiveAndEnabled()) game->gameObject().sendMessage("MessageIconPause");
}

void CAppSession::Leaving() {
    world_.makeCurrent();  // the game is found in this session's world, whichever was current
    if (CGame* game = CGame::Instance()) game->KeepWin();
}

bool CAppSession::LevelInPlay() const {
    const CGame* game = CGame::Instance();
    return game != nullptr && game->isActiveAndEnabled() && game->state() == CGame::STATE::RUNNING &&
           static_cast<int32_t>(game->listBricks.size()) > game->nSolidBricks;
}

void CAppSession::KeepBallsInPlay(size_t count) {
    CGame* game = CGame::Instance();
    if (game != nullptr && LevelInPlay() && game->listBalls.size() < count) game->CreateNewBall();
}
