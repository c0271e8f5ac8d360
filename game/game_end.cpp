// CGame: spare balls, and the won and lost sequences that store progress and hand over by named message.
#include <algorithm>
#include <string_view>

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/game.hpp"
#include "panels/message.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

namespace {

constexpr float kMessageSeconds = 1.75f;  // the complete or malfunction message stays this long
constexpr float kAfterSeconds = 0.5f;     // then it slides off before the hand-over

void ShowEndMessage(CMessage* rMessage) {
    if (rMessage == nullptr) return;
    rMessage->gameObject().setActive(true);
    rMessage->ScrollOn(0.0f, 0.3f, false);
}

// Reads the running score when called; without a score object the level counts as 0.
int32_t LevelScore() {
    const CScore* score = CScore::Instance();
    return score == nullptr ? 0 : score->number();
}

}  // namespace

int32_t CGame::SpareBalls() {
    const CBalls* balls = CBalls::Instance();
    return balls == nullptr ? 0 : balls->number();
}

void CGame::BallLost(CBall* rBall) {
    // A ball already out of play (recycled in the same step) is not lost twice.
    if (rBall == nullptr || std::find(listBalls.begin(), listBalls.end(), rBall) == listBalls.end()) return;
    // Emitted before the removal, hence the minus one: with three balls listed it reports 2. The
    // spare count is the one before any spare is spent.
    CEventLog::Emit("ball_lost",
                    {{"balls", static_cast<int32_t>(listBalls.size()) - 1}, {"spare", SpareBalls()}});
    RemoveBall(rBall);
    // Nothing more to do while another ball is in play or when no spare is left. Otherwise one
    // spare pays for a new ball: losing the last ball with 2 spares leaves 1 spare and one ball
    // held on the bat.
    if (!listBalls.empty() || SpareBalls() == 0) return;
    if (CBalls* balls = CBalls::Instance()) balls->SetNumber(balls->number() - 1);
    const float fContact = world().random().range(-1.0f, 1.0f);
    if (CBall* ball =
            SpawnBall(CBall::COLOUR::GREEN, engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f}, fContact)) {
        // The ball was spawned at the origin with no velocity; this call ties it to the bat, where
        // it waits for ReleaseStuckBalls.
        ball->SetBallStuckPosition(GetBat());
    }
}

void CGame::StartEndSequence(bool bWon) {
    // The first ending decides: a win is never turned into a loss, nor a loss into a second hand-over.
    if (_bEnding) return;
    _bEnding = true;
    _bWonEnding = bWon;
    // A pause panel still sliding in would stop the clock under the ending: it leaves now.
    if (CMessage* paused = Message(CPlayMessages::FIELD::PAUSED);
        paused != nullptr && paused->gameObject().activeSelf()) {
        if (_state == STATE::PAUSED) StoreState(STATE::RUNNING);
        paused->ScrollOff(0.0f, true);
    }
    stopAllSequences();
    CEventLog::Emit("level_ending", {{"won", bWon}});
    startSequence(bWon ? CoWon() : CoLost());
}

engine::Sequence CGame::CoWon() {
    RemoveAllBalls();
    CMessage* complete = Message(CPlayMessages::FIELD::COMPLETE);
    ShowEndMessage(complete);
    CSoundManager::PlayEffect(&CSoundManager::audioClipVoiceComplete, false);
    co_await engine::waitSeconds(kMessageSeconds);
    if (complete != nullptr) complete->ScrollOff(0.3f, false);
    co_await engine::waitSeconds(kAfterSeconds);

    const std::string_view szMessage = StoreWin();
    CEventLog::Emit("message_sent", {{"name", szMessage}, {"score", LevelScore()}, {"stars", SpareBalls()}});
    gameObject().sendMessage(szMessage);
    Cleanup();
    stopAllSequences();
}

std::string_view CGame::StoreWin() {
    if (!_szWinMessage.empty()) return _szWinMessage;
    // Each stored value is read afresh: the order of these steps is what decides the hand-over.
    const int32_t nScore = LevelScore();
    const int32_t nStars = SpareBalls();
    _szWinMessage = "MessageWon";
    if (CData* data = CData::Instance()) {
        const int32_t nLevel = data->CurrentLevel();
        if (data->HighestLevel() < nLevel + 1) data->SetHighestLevel(nLevel + 1);
        if (nStars > data->Stars()) data->SetStars(nStars);
        if (data->Score() == 0) data->SetScore(nScore);
        if (nScore > data->Score()) {
            _szWinMessage = "MessageHiScore";
            data->SetScore(nScore);
        }
        data->SaveData();
    }
    return _szWinMessage;
}

void CGame::KeepWin() {
    if (_bEnding && _bWonEnding) StoreWin();
}

engine::Sequence CGame::CoLost() {
    RemoveAllBalls();
    CMessage* malfunction = Message(CPlayMessages::FIELD::MALFUNCTION);
    ShowEndMessage(malfunction);
    CSoundManager::PlayEffect(&CSoundManager::audioClipVoiceMalfunction, false);
    co_await engine::waitSeconds(kMessageSeconds);
    if (malfunction != nullptr) malfunction->ScrollOff(0.3f, false);
    co_await engine::waitSeconds(kAfterSeconds);
    const int32_t nScore = LevelScore();
    CEventLog::Emit("message_sent", {{"name", std::string_view("MessageLost")}, {"score", nScore}});
    gameObject().sendMessage("MessageLost");
    Cleanup();
    stopAllSequences();
}
