// CPlaySession: building the scene, starting the level, closing the opening messages, observing the end.
#include "game/session/play_session.hpp"

#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "events/event_log.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "panels/message.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

// The options are copied, so Restart can change the level and seed without touching the caller's.
// The pointers inside them are still borrowed and must outlive the session.
CPlaySession::CPlaySession(const SessionOptions& options) : options_(options) {
    world_.makeCurrent();
    world_.random().seed(options_.seed);
    // The session owns this store when the caller gives none. It is declared before world_, so it
    // is destroyed after the world that was handed its pointer.
    if (options_.preferences == nullptr) {
        ownPreferences_ = std::make_unique<engine::Preferences>(engine::Preferences::inMemory());
        options_.preferences = ownPreferences_.get();
    }
    world_.setPreferences(options_.preferences);
    registerGameScene(world_, options_.content);
}

CPlaySession::~CPlaySession() {
    // Another session may have made its own world current since, so this one is selected again
    // before the log is looked up.
    world_.makeCurrent();
    if (CEventLog* log = CEventLog::Instance()) log->Close();
}

bool CPlaySession::Start() {
    world_.makeCurrent();
    world_.loadScene("Game");
    world_.frame(options_.frameSeconds);  // the load runs at the end of this frame
    world_.input().clearEdges();
    // The controller can only be found now, because loadScene takes effect during the frame above.
    game_ = CGame::Instance();
    if (game_ == nullptr) return false;
    // The observer is attached before Run, so no result of the level can slip past it.
    if (engine::GameObject* root = world_.find("Game")) {
        root->addComponentWith<CLevelEnd>([this](CLevelEnd& end) {
            end.onResult = [this](LevelResult result) { OnNamedMessage(result); };
        });
    }
    if (CEventLog* log = CEventLog::Instance()) {
        if (!options_.eventsPath.empty() && !log->Open(options_.eventsPath)) return false;
        if (options_.eventsCapture != nullptr) log->Capture(options_.eventsCapture);
    }
    if (CData* data = CData::Instance()) data->SetCurrentLevel(options_.nLevel);
    // Taken after the loading frame, so that frame does not count as game time.
    startTime_ = world_.clock().time();
    game_->Run();
    return true;
}

void CPlaySession::Restart(int32_t nLevel) {
    world_.makeCurrent();
    if (game_ == nullptr) return;
    // The end of the last level may still be running if it stalled: stop it and empty the field first.
    game_->stopAllSequences();
    game_->Cleanup();
    world_.clock().setTimeScale(1.0f);
    // This must return to NONE: otherwise OnNamedMessage would drop the new level's result and
    // RunToEnd would return at once.
    result_ = LevelResult::NONE;
    score_ = 0;
    stars_ = 0;
    endTime_ = -1.0;
    closer_.Reset();
    options_.nLevel = nLevel;
    if (CData* data = CData::Instance()) data->SetCurrentLevel(nLevel);
    startTime_ = world_.clock().time();
    game_->Run();
}

void CPlaySession::Restart(int32_t nLevel, uint64_t seed) {
    world_.random().seed(seed);
    options_.seed = seed;
    Restart(nLevel);
}

double CPlaySession::gameSeconds() const {
    // A negative endTime_ means the level is still running, so the clock is read instead. Started
    // at 2.0 and ended at 32.5, a level took 30.5 seconds.
    const double end = endTime_ >= 0.0 ? endTime_ : world_.clock().time();
    return end - startTime_;
}

void CPlaySession::OnNamedMessage(LevelResult result) {
    // The first result stands until Restart clears it, so a message arriving after a stall changes
    // nothing.
    if (result_ != LevelResult::NONE) return;
    result_ = result;
    endTime_ = world_.clock().time();
    if (const CScore* score = CScore::Instance()) score_ = score->number();
    if (result != LevelResult::LOST) {
        if (const CBalls* balls = CBalls::Instance()) stars_ = balls->number();
    }
    CEventLog::Emit("result", {{"result", LevelResultName(result)}, {"score", score_}, {"stars", stars_}});
}

void CPlaySession::CloseOpeningMessages() {
    if (game_ == nullptr) return;
    closer_.Frame(*game_, options_.autoplay ? options_.botCloseSeconds : options_.autoCloseSeconds);
}

void CPlaySession::Frame() {
    world_.makeCurrent();
    CloseOpeningMessages();
    if (options_.autoplay) bot_.Think(world_);
    world_.frame(options_.frameSeconds);
    if (!options_.autoplay) world_.input().clearEdges();
    // Checked after the frame, so a level that ends in the very frame that reaches the limit keeps
    // its own result.
    if (result_ == LevelResult::NONE && options_.maxGameSeconds > 0.0 &&
        gameSeconds() >= options_.maxGameSeconds) {
        result_ = LevelResult::STALLED;
        endTime_ = world_.clock().time();
        if (const CScore* score = CScore::Instance()) score_ = score->number();
        CEventLog::Emit("result", {{"result", LevelResultName(result_)}, {"score", score_}});
    }
}

// With maxGameSeconds at 0, only the level's own message ends this loop.
LevelResult CPlaySession::RunToEnd() {
    while (result_ == LevelResult::NONE) Frame();
    return result_;
}
