// COpeningCloser: closes a level's tip and introduction messages by their own close buttons, as a player
// who has read them would, so unattended runs get past them.
#pragma once

#include <cstdint>

class CGame;
class CMessage;

/// Presses a shown opening message's "ButtonClose" once it has been up for `fSeconds` of game time.
class COpeningCloser {
  public:
    /// Call once a frame, before the frame runs; acts only while the level waits in PAUSED.
    void Frame(CGame& game, float fSeconds);
    /// Forgets the message being timed (a new level starts).
    void Reset() { seen_ = nullptr; }

  private:
    void CloseAfter(CMessage* rMessage, float fSeconds, double now);

    const CMessage* seen_ = nullptr;
    double seenSince_ = 0.0;
};
