// Draw decision: a frame known to move draws unsigned; otherwise the signature decides, sparkles at 10 Hz.
#include <gtest/gtest.h>

#include "engine/sdl/draw_decision.hpp"

namespace {

using engine::sdl::DrawDecision;
using Signature = DrawDecision::Signature;

TEST(DrawDecision, AFrameKnownToMoveOrForcedDrawsWithoutASignature) {
    EXPECT_FALSE(DrawDecision::needsSignature(false, true));
    EXPECT_FALSE(DrawDecision::needsSignature(true, false));
    EXPECT_TRUE(DrawDecision::needsSignature(false, false));
    DrawDecision d;
    const DrawDecision::Verdict v = d.decide(false, true, 0.0, Signature{});
    EXPECT_TRUE(v.draw);
    EXPECT_TRUE(v.sceneChanged);
}

TEST(DrawDecision, TheSamePictureAsShownIsNotDrawnAgainButOneAfterAnUnsignedFrameIs) {
    DrawDecision d;
    const Signature still{7, 1};
    ASSERT_TRUE(d.decide(false, false, 0.0, still).draw);
    d.drawn(0.0);
    EXPECT_FALSE(d.decide(false, false, 0.016, still).draw);
    EXPECT_TRUE(d.decide(false, false, 0.033, Signature{8, 1}).draw) << "the scene changed";
    d.drawn(0.033);
    // Something moved and was drawn unsigned: what is on screen is unknown, so the next signed frame draws
    // even when it matches a picture shown before.
    ASSERT_TRUE(d.decide(false, true, 0.05, Signature{}).draw);
    d.drawn(0.05);
    EXPECT_TRUE(d.decide(false, false, 0.066, Signature{8, 1}).sceneChanged);
    d.drawn(0.066);
    EXPECT_FALSE(d.decide(false, false, 0.083, Signature{8, 1}).draw);
}

TEST(DrawDecision, SparklesAloneDrawTenTimesASecondWithoutCountingAsAChangedScene) {
    DrawDecision d;
    ASSERT_TRUE(d.decide(false, false, 0.0, Signature{7, 1}).draw);
    d.drawn(0.0);
    const DrawDecision::Verdict soon = d.decide(false, false, 0.05, Signature{7, 2});
    EXPECT_FALSE(soon.draw);
    const DrawDecision::Verdict later = d.decide(false, false, 0.1, Signature{7, 3});
    EXPECT_TRUE(later.draw);
    EXPECT_FALSE(later.sceneChanged);
}

}  // namespace
