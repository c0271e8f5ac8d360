// When the house network fills an interstitial: never for a new player's first levels, never right after a
// lost or ended level, at most one in a stretch of play; and which of its cards comes next.
#pragma once

#include <cstdint>

/// The policy's numbers.
struct CHouseAdRules {
    /// Levels a new player wins before the first card.
    int32_t nFreeLevels = 0;
    /// Game seconds of play from one card to the next.
    double fGapSeconds = 0.0;
    /// Cards shown in turn (the house cards that are painted).
    int32_t nCards = 1;

    /// The numbers this game was built with (cmake/build_config.cmake) over the house cards.
    [[nodiscard]] static CHouseAdRules FromBuild();
};

/// What the network knows of the moment the game asks for a card.
struct CHouseAdMoment {
    /// The highest level the player has unlocked (1 for a new player).
    int32_t nHighestLevel = 1;
    /// The level just left was lost, or ended by the player.
    bool bAfterLoss = false;
    /// Game seconds so far (they stand still while paused or while a card is up).
    double fPlaySeconds = 0.0;
};

/// Pure bookkeeping, no scene: the network asks MayFill before it calls a card ready, and NoteShown when
/// one goes up.
class CHouseAdPolicy {
  public:
    explicit CHouseAdPolicy(CHouseAdRules rules) : rules_(rules) {}

    /// True when a card may be shown at this moment.
    [[nodiscard]] bool MayFill(const CHouseAdMoment& moment) const;
    /// Records a card shown at `fPlaySeconds`; returns which card it is (0 .. nCards - 1, in turn).
    int32_t NoteShown(double fPlaySeconds);

    [[nodiscard]] const CHouseAdRules& Rules() const { return rules_; }

  private:
    CHouseAdRules rules_;
    bool bShownBefore_ = false;
    double lastShown_ = 0.0;
    int32_t next_ = 0;
};
