// CGame: the level controller: states, main sequence, pointer input, pause, the play-object registry,
// the spaceship schedule and the end of a level.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lazy_singleton.hpp"
#include "engine/math.hpp"
#include "engine/message_table.hpp"
#include "engine/sequence.hpp"
#include "model/ball_colours.hpp"
#include "model/brick_kinds.hpp"
#include "model/play_messages.hpp"
#include "model/spaceship_types.hpp"

namespace engine {
struct Template;
}  // namespace engine

class CBackdrop;
class CBall;
class CBat;
class CBrick;
class CBrickScore;
class CBullet;
class CMessage;
class CSpaceship;

class CGame : public engine::CLazySingleton<CGame> {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The controller's state; only RUNNING accepts pointer input. No TOTAL member.
    enum class STATE : int32_t {
        RUNNING = 0,
        PAUSED = 1,
        LOST = 2,
        WON = 3,
    };

    // ---- Level grid ---------------------------------------------------------------------------------------
    static constexpr float TOTAL_COLUMNS = 19.0f;  ///< grid columns, each half a big brick plus gap wide
    static constexpr float TOTAL_ROWS = 25.0f;     ///< grid rows, 0.76 apart

    /// One grid cell.
    struct POS {
        int32_t nColumn = 0;  ///< 0 is the left edge column at x = -6.3
        int32_t nRow = 0;     ///< 0 is the top row at y = 9.5

        constexpr POS() = default;
        /// Stores both coordinates.
        constexpr POS(int32_t column, int32_t row) : nColumn(column), nRow(row) {}
    };

    /// Centre of a grid cell in play-field units, in single precision and in this order of operations so
    /// that positions match the authoring grid bit for bit.
    static constexpr engine::Vec2 PosToVector(POS sPos) {
        // The left edge is 6.2999997 (one float step below the nearest float to 6.3), as the grid was laid.
        const float x = static_cast<float>(sPos.nColumn) * 1.4f * 0.5f - 6.2999997f;
        const float y = static_cast<float>(sPos.nRow) * -0.76f + 9.5f;
        return engine::Vec2{x, y};
    }

    // ---- Play-field layout --------------------------------------------------------------------------------
    static constexpr float BAT_Y = -6.6f;                        ///< where the bat rests
    static constexpr engine::Vec2 SPACESHIP_ENTRY{0.0f, 13.0f};  ///< where every spaceship enters

    // ---- Scene-set references (null when not set) ---------------------------------------------------------
    CBackdrop* backdrop = nullptr;                         ///< the play-field backdrop
    const engine::Template* templateBall = nullptr;        ///< carries CBall
    const engine::Template* templateBat = nullptr;         ///< carries CBat
    const engine::Template* templateBrick = nullptr;       ///< carries CBrick
    const engine::Template* templateBullet = nullptr;      ///< carries CBullet
    const engine::Template* templateSpaceship = nullptr;   ///< carries CSpaceship
    const engine::Template* templateBrickScore = nullptr;  ///< carries CBrickScore
    /// The message panels, in the rows of CPlayMessages (null when the scene has not set one).
    std::array<CMessage*, CPlayMessages::TOTAL> messages{};

    // ---- Registry: live play objects in spawn order (capacity reserved, no allocation in play) ------------
    std::vector<CBall*> listBalls;            ///< live balls
    std::vector<CBat*> listBats;              ///< live bats; the first is the one play uses
    std::vector<CBrick*> listBricks;          ///< live bricks
    std::vector<CBullet*> listBullets;        ///< live laser bullets
    std::vector<CSpaceship*> listSpaceships;  ///< live spaceships
    int32_t nSolidBricks = 0;                 ///< live SOLID bricks counted at spawn

    // ---- Spaceship schedule (set by LoadLevel) ------------------------------------------------------------
    int32_t nSpaceshipIndex = 0;   ///< next letter to drop
    float fSpaceshipSpace = 0.0f;  ///< bricks removed since the last drop point
    float fSpaceshipGap = 0.0f;    ///< bricks removed between two drops
    std::string szSpaceshipData;   ///< the level's spaceship letters

    STATE _state = STATE::RUNNING;  ///< behind state()
    bool _bEndedByPlayer = false;   ///< behind EndedByPlayer()
    bool _bMouseFollows = false;    ///< the level's pointer mode, read from the store at Run
    bool _bPointerSeen = false;     ///< _pointer holds a position of this level
    engine::Vec2 _pointer{};        ///< where the pointer was last frame (the follow mode)

    CGame();

    // ---- Level flow ---------------------------------------------------------------------------------------
    /// Starts the current level: PAUSED, counters reset, bat and held ball, then CoRun.
    void Run();
    /// The store's key of the pointer mode: 1, the bat follows the mouse and a click launches and fires;
    /// 0 or absent, the bat follows a held pointer and a release launches (the touch screen's way).
    static constexpr std::string_view MOUSE_FOLLOWS_KEY = "Mouse Follows";

    /// Current state.
    [[nodiscard]] STATE state() const { return _state; }
    /// True when the level was lost by the pause message's END rather than by the balls running out.
    [[nodiscard]] bool EndedByPlayer() const { return _bEndedByPlayer; }
    /// Stores a new state; WON and LOST stop every sequence and start the won or lost sequence, unless an
    /// ending has already begun (a level ends once).
    void SetState(STATE value);
    /// True from the start of the won or lost sequence until the next Run.
    [[nodiscard]] bool IsEnding() const { return _bEnding; }
    /// The app is being left (quit, window closed, a signal): a won sequence that has begun stores the
    /// level's progress now rather than at its hand-over, which would never come. The hand-over, if it still
    /// comes, sends the message this store decided.
    void KeepWin();
    /// Moves the bat to the pointer's x (nothing without a bat).
    void UpdateBatsPositions(engine::Vec2 rVector);
    /// The follow mode's frame: the bat goes where the pointer moves, held or not; a press fires and
    /// launches.
    void FollowPointer(const engine::InputState& input);

    // ---- Registry -----------------------------------------------------------------------------------------
    /// A pooled ball, fully reset and listed; nullptr when the pool has none.
    CBall* SpawnBall(CBallColours::COLOUR sColour, engine::Vec2 sVector, engine::Vec2 sVelocity,
                     float fContact);
    /// A pooled bat, MEDIUM and NORMAL, listed.
    CBat* SpawnBat(CBallColours::COLOUR sColour, engine::Vec2 sVector);
    /// A pooled brick, transparent and fading in; SOLID ones are counted in nSolidBricks.
    CBrick* SpawnBrick(CBrickKinds::COLOUR sColour, bool bSmall, engine::Vec2 sVector);
    /// A pooled laser bullet, flying.
    CBullet* SpawnBullet(engine::Vec2 sVector, engine::Vec2 sVelocity);
    /// A pooled spaceship, dropping in.
    CSpaceship* SpawnSpaceship(CSpaceshipTypes::TYPE sType, engine::Vec2 sVector, engine::Vec2 sVelocity);
    /// A pooled score pop-up (not listed).
    CBrickScore* SpawnBrickScore(int32_t nScore, int32_t nBonus, engine::Vec2 sVector);
    /// Unlists (when listed) and deactivates.
    void RecycleBall(CBall* rBall);
    void RecycleBat(CBat* rBat);
    void RecycleBrick(CBrick* rBrick);
    void RecycleBullet(CBullet* rBullet);
    void RecycleSpaceship(CSpaceship* rSpaceship);
    /// Deactivates a pop-up.
    void RecycleBrickScore(CBrickScore* rBrickScore);
    /// Recycles the brick, advances the spaceship schedule, then the won check.
    void RemoveBrick(CBrick* rBrick);
    /// Recycles the ball, then the lost check.
    void RemoveBall(CBall* rBall);
    /// Recycles every listed ball.
    void RemoveAllBalls();
    /// The bat play uses, or nullptr.
    [[nodiscard]] CBat* GetBat() const;
    /// A second ball held on the bat, mirrored from the first ball's motion.
    void CreateNewBall();
    /// Launches every held ball (the argument is not used).
    void ReleaseStuckBalls(CBat* rBat = nullptr);
    /// Every ball back to the lowest speed.
    void SlowDownAllBalls();
    /// Held balls follow the bat.
    void PositionStuckBalls();
    /// Once a second: counts the bat's power-up time down; held balls go when it runs out.
    void UpdateBats();

    // ---- Lives and the end of a level ---------------------------------------------------------------------
    /// A ball reached the ground: removed; the last one costs a spare ball or loses the level.
    void BallLost(CBall* rBall);

    // ---- Power-ups ----------------------------------------------------------------------------------------
    /// A pair of bullets from a laser bat.
    void FireLaser();
    /// Called at each brick removal: drops the next spaceship when its point of the level is reached.
    void MaybeDropSpaceship();
    /// Once a second: every spaceship that has finished dropping in picks a new direction.
    void UpdateSpaceships();
    /// Every SOLID brick becomes ICE and must now be destroyed too.
    void TurnSolidBricksToIce();

    // ---- Controls bound by name ---------------------------------------------------------------------------
    /// The pause control: only while RUNNING and no ending has begun.
    void MessageIconPause();
    /// Pause message, end button: the level is lost (unless it is already ending).
    void MessageLevelEnd();
    /// Pause message, resume button.
    void MessageLevelResume();
    /// Pause message, close button (same as resume).
    void MessageLevelClose();

    static constexpr engine::MessageHandler<CGame> kMessages[] = {
        {"MessageIconPause", &CGame::MessageIconPause},
        {"MessageLevelEnd", &CGame::MessageLevelEnd},
        {"MessageLevelResume", &CGame::MessageLevelResume},
        {"MessageLevelClose", &CGame::MessageLevelClose},
    };
    ENGINE_MESSAGES(kMessages)

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// The per-frame pointer input step.
    void update() override;

    // ---- Sequences and level loading (public so tests can observe them; not called by other classes) ------
    /// Reads the current level's string and spawns its bricks; sets the spaceship schedule.
    void LoadLevel();
    /// Empties the play field at the end of a level.
    void Cleanup();
    /// The main timed sequence of a level.
    engine::Sequence CoRun();
    /// The current level's introduction message, if any.
    engine::Sequence CoShowLevelMessage();
    /// Shows a message until it is closed.
    engine::Sequence CoShowMessage(CMessage* rMessage);
    /// The won sequence.
    engine::Sequence CoWon();
    /// The lost sequence.
    engine::Sequence CoLost();

    /// The panel of a message by its name in CPlayMessages ("MessagePaused"), or nullptr.
    [[nodiscard]] CMessage* Message(std::string_view name) const;
    /// The panel of a field on a level (level 0 for complete, malfunction and paused), or nullptr.
    [[nodiscard]] CMessage* Message(CPlayMessages::FIELD field, int32_t nLevel = 0) const;
    /// The tip shown before play on a level, or nullptr.
    [[nodiscard]] CMessage* TipForLevel(int32_t nLevel) const;
    /// Puts the words of row nRow for the controls in use (keys, pad, the mouse mode, touch) on its panel.
    void SayControls(CMessage& rMessage, size_t nRow) const;
    /// The introduction message of a level, or nullptr.
    [[nodiscard]] CMessage* IntroductionForLevel(int32_t nLevel) const;

    /// Upper-case name of a state, for the event stream.
    [[nodiscard]] static std::string_view StateName(STATE sState);
    /// The current level number (1 when there is no progress object).
    [[nodiscard]] static int32_t CurrentLevelNumber();
    /// The spare balls shown by CBalls (0 when there is none).
    [[nodiscard]] static int32_t SpareBalls();

  private:
    bool _bEnding = false;
    bool _bWonEnding = false;
    std::string_view _szWinMessage;  // the won hand-over's message once the win is stored (empty before)

    /// Stores the won level's score, stars and the next level once; returns the hand-over's message.
    std::string_view StoreWin();

    void StoreState(STATE value);
    void StartEndSequence(bool bWon);
};
