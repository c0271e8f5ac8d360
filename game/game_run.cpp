// CGame: starting a level, loading its bricks and schedule, and the main timed sequence with its messages.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/game.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/levels.hpp"
#include "panels/message.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"
#include "visuals/backdrop.hpp"

// Starts a level and drives it until it is won or lost. Run resets the flags and panels, spawns
// the bat and a stuck ball, and hands over to the CoRun sequence. CoRun loads the bricks, shows
// the messages one after the other, switches the state to RUNNING and then ticks bats and
// spaceships about once a second. The level number is read from CData each time it is needed, with
// level 1 standing in when there is no CData.
int32_t CGame::CurrentLevelNumber() {
    const CData* data = CData::Instance();
    return data == nullptr ? 1 : data->CurrentLevel();
}

void CGame::Run() {
    _bEnding = false;
    _bWonEnding = false;
    _szWinMessage = {};
    if (state() != STATE::PAUSED) StoreState(STATE::PAUSED);
    _bEndedByPlayer = false;
    const engine::Preferences* prefs = world().preferences();
    // Mouse following is off unless the stored value is exactly 1; missing preferences count as
    // off too.
    _bMouseFollows = prefs != nullptr && prefs->getInt(MOUSE_FOLLOWS_KEY, 0) == 1;
    _bPointerSeen = false;
    if (backdrop != nullptr) backdrop->SetImage(1);

    const int32_t nLevel = CurrentLevelNumber();
    CEventLog::Emit("level_started", {{"level", nLevel}});
    if (CLevel* level = CLevel::Instance()) level->SetInit(nLevel);
    if (CScore* score = CScore::Instance()) score->SetInit(0);
    if (CHiScore* hiScore = CHiScore::Instance()) {
        const CData* data = CData::Instance();
        hiScore->SetInit(data == nullptr ? 0 : data->Score());
    }
    if (CBalls* balls = CBalls::Instance()) balls->SetInit(3);

    // Must happen before CoRun reaches LoadLevel, because SpawnBrick only adds to this count and a
    // leftover would upset the won check.
    nSolidBricks = 0;
    const float x = world().random().range(-5.0f, 5.0f);
    CBat* bat = SpawnBat(CBat::COLOUR::GREEN, engine::Vec2{x, BAT_Y});
    const float fContact = world().random().range(-1.0f, 1.0f);
    if (CBall* ball =
            SpawnBall(CBall::COLOUR::GREEN, engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f}, fContact)) {
        // The ball was spawned at the origin as a placeholder position; its real place comes from
        // the bat, which is why the bat is spawned first.
        ball->SetBallStuckPosition(bat);
    }
    // Bat and ball exist before the sequence begins, while the bricks follow half a second later.
    startSequence(CoRun());
}

void CGame::LoadLevel() {
    const std::string* szLevel = CLevels::data().Find(CLevels::LevelKey(CurrentLevelNumber()));
    // A level without an entry spawns no bricks and leaves the schedule fields as they were.
    if (szLevel == nullptr) return;
    const CLevelSchedule schedule =
        ReadLevelString(*szLevel, [this](CBrick::COLOUR sColour, bool bSmall, engine::Vec2 sVector) {
            SpawnBrick(sColour, bSmall, sVector);
        });
    // The schedule holds only a view into the level table's string, so the letters are copied to
    // outlast later changes to that table.
    szSpaceshipData.assign(schedule.szSpaceshipData);
    nSpaceshipIndex = schedule.nSpaceshipIndex;
    fSpaceshipSpace = schedule.fSpaceshipSpace;
    fSpaceshipGap = schedule.fSpaceshipGap;
    CEventLog::Emit("bricks_spawned", {{"count", schedule.nBricks},
                                       {"solid", nSolidBricks},
                                       {"spaceships", std::string_view(szSpaceshipData)}});
}

CMessage* CGame::Message(std::string_view name) const {
    // A row beyond the loaded messages gives nullptr, so each caller has to test the result.
    const size_t row = CPlayMessages::Find(name);
    return row < messages.size() ? messages[row] : nullptr;
}

CMessage* CGame::Message(CPlayMessages::FIELD field, int32_t nLevel) const {
    const size_t row = CPlayMessages::Find(field, nLevel);
    return row < messages.size() ? messages[row] : nullptr;
}

void CGame::SayControls(CMessage& rMessage, size_t nRow) const {
    using CONTROLS = CPlayMessages::CONTROLS;
    // The mouse preference decides between mouse and touch wording, and stands only if the last
    // device was a pointer; keyboard or pad input overrides it.
    CONTROLS controls = _bMouseFollows ? CONTROLS::MOUSE : CONTROLS::TOUCH;
    switch (world().input().lastDevice) {
        case engine::InputDevice::Keyboard:
            controls = CONTROLS::KEYS;
            break;
        case engine::InputDevice::Pad:
            controls = CONTROLS::PAD;
            break;
        case engine::InputDevice::Pointer:
            break;
    }
    // The panel's words are its title and then its body.
    std::vector<engine::UIText*> texts;
    rMessage.gameObject().getComponentsInChildren(texts);
    // A panel with fewer than two texts has no body to replace and keeps its wording.
    if (texts.size() >= 2)
        texts[1]->setText(std::string(world().texts().tr(CPlayMessages::Body(nRow, controls))));
}

CMessage* CGame::TipForLevel(int32_t nLevel) const {
    return Message(CPlayMessages::FIELD::TIP, nLevel);
}

CMessage* CGame::IntroductionForLevel(int32_t nLevel) const {
    return Message(CPlayMessages::FIELD::INTRODUCTION, nLevel);
}

engine::Sequence CGame::CoRun() {
    co_await engine::waitSeconds(0.5f);
    LoadLevel();
    co_await engine::waitSeconds(0.5f);
    if (CMessage* tip = TipForLevel(CurrentLevelNumber())) {
        // The row must belong to the same message as the panel, since the body text is looked up
        // by it.
        SayControls(*tip, CPlayMessages::Find(CPlayMessages::FIELD::TIP, CurrentLevelNumber()));
        co_await CoShowMessage(tip);
    }
    co_await CoShowLevelMessage();
    // The state turns to RUNNING only after both messages have gone, so Run's PAUSED state covers
    // the loading and reading time.
    if (state() != STATE::RUNNING) StoreState(STATE::RUNNING);
    co_await engine::waitSeconds(1.0f);
    for (;;) {
        UpdateBats();
        UpdateSpaceships();
        // The state is tested after the updates, so bats and ships get one more tick after the
        // level is decided. Leaving here ends the sequence.
        if (state() == STATE::LOST || state() == STATE::WON) co_return;
        co_await engine::waitSeconds(1.0f);
    }
}

engine::Sequence CGame::CoShowLevelMessage() {
    // A level without an introduction passes straight through without a wait.
    if (CMessage* message = IntroductionForLevel(CurrentLevelNumber())) co_await CoShowMessage(message);
}

engine::Sequence CGame::CoShowMessage(CMessage* rMessage) {
    if (rMessage == nullptr) co_return;
    // The panel has to be active before the loop below starts, or its condition would fail at once
    // and the message would not be waited for. The sequence then stays here until something
    // switches the panel off.
    rMessage->gameObject().setActive(true);
    rMessage->ScrollOn(0.0f, 0.3f, false);
    CEventLog::Emit("message_shown", {{"name", std::string_view(rMessage->gameObject().name())}});
    while (rMessage->isActiveAndEnabled()) co_await engine::nextFrame();
}
