// The art's scale for a window, and repainting it in the background when the window changes size.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "visuals/content/art_repainter.hpp"
#include "visuals/content/art_scale.hpp"

namespace {

using content::ArtScale;
using content::ArtScaleFor;

TEST(ArtScale, FollowsTheLetterboxedViewOfTheDrawable) {
    struct Row {
        int w, h;
        float ppu;
        int bw, bh;
    };
    const Row rows[] = {
        {540, 864, 38.571f, 540, 864},      // the usual window
        {1080, 1728, 77.143f, 1080, 1728},  // the same window at twice the pixel density
        {1280, 1024, 45.714f, 640, 1024},   // landscape: bars left and right
        {1080, 2400, 77.143f, 1080, 1728},  // a tall phone: bars above and below
        {541, 866, 38.661f, 541, 866},      // an odd size: the view's own whole pixels
        {10, 16, 8.0f, 10, 16},             // too small to be worth painting finer than the lowest density
    };
    for (const Row& r : rows) {
        const ArtScale s = ArtScaleFor(r.w, r.h);
        EXPECT_NEAR(s.pixelsPerUnit, r.ppu, 0.01f) << r.w << "x" << r.h;
        EXPECT_EQ(s.backdropWidth, r.bw) << r.w << "x" << r.h;
        EXPECT_EQ(s.backdropHeight, r.bh) << r.w << "x" << r.h;
    }
    // A drawable without a size (a minimised window) keeps the default rather than dividing by zero.
    EXPECT_EQ(ArtScaleFor(0, 864), ArtScale{});
}

// A painter that only notes what it was asked for.
struct FakePainter {
    std::mutex mutex;
    std::vector<float> asked;
    content::ArtRepainter::Painter painter() {
        return [this](const ArtScale& s) {
            const std::lock_guard<std::mutex> lock(mutex);
            asked.push_back(s.pixelsPerUnit);
            art::ArtBook book;
            book.atlas = art::Image(static_cast<int>(s.pixelsPerUnit), 1);
            return book;
        };
    }
    std::vector<float> calls() {
        const std::lock_guard<std::mutex> lock(mutex);
        return asked;
    }
};

ArtScale Scale(float ppu) {
    ArtScale s;
    s.pixelsPerUnit = ppu;
    return s;
}

// Polls (at a fixed later time) until the painter's job is done; the result of the last poll.
std::optional<content::ArtRepainter::Painted> Finish(content::ArtRepainter& r, double now) {
    std::optional<content::ArtRepainter::Painted> out = r.poll(now);
    for (int i = 0; i < 2000 && !out && r.painting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        out = r.poll(now);
    }
    return out;
}

TEST(ArtRepainter, ABurstOfResizesIsPaintedOnceAtTheLastSize) {
    FakePainter fake;
    content::ArtRepainter r(Scale(40.f), fake.painter(), 0.15);
    r.want(Scale(50.f), 1.00);
    EXPECT_FALSE(r.poll(1.05));
    r.want(Scale(60.f), 1.10);
    EXPECT_FALSE(r.poll(1.20));  // still moving: nothing painted yet
    r.want(Scale(70.f), 1.20);
    EXPECT_FALSE(r.poll(1.30));
    EXPECT_FALSE(r.painting());
    const auto painted = Finish(r, 1.40);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->scale, Scale(70.f));
    EXPECT_EQ(painted->book.atlas.width, 70);
    EXPECT_EQ(r.painted(), Scale(70.f));
    EXPECT_EQ(fake.calls(), std::vector<float>{70.f});
    EXPECT_FALSE(Finish(r, 5.0));  // handed over once
}

TEST(ArtRepainter, ArtForASizeLeftWhilePaintingIsDroppedAndTheNewSizePainted) {
    FakePainter fake;
    content::ArtRepainter r(Scale(40.f), fake.painter(), 0.15);
    r.want(Scale(50.f), 0.0);
    EXPECT_FALSE(r.poll(1.0));
    ASSERT_TRUE(r.painting());
    r.want(Scale(60.f), 1.0);
    EXPECT_FALSE(Finish(r, 1.05));  // 50 finished but is no longer wanted; 60 has not settled
    EXPECT_EQ(r.painted(), Scale(40.f));
    const auto painted = Finish(r, 2.0);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->scale, Scale(60.f));
    EXPECT_EQ(fake.calls(), (std::vector<float>{50.f, 60.f}));
}

TEST(ArtRepainter, ReturningToThePaintedSizePaintsNothing) {
    FakePainter fake;
    content::ArtRepainter r(Scale(40.f), fake.painter(), 0.15);
    r.want(Scale(50.f), 0.0);
    r.want(Scale(40.f), 0.05);
    EXPECT_FALSE(Finish(r, 10.0));
    EXPECT_TRUE(fake.calls().empty());
}

// Lost pictures are painted again at the size in use, at once; a burst of losses is painted once.
TEST(ArtRepainter, LostPicturesArePaintedAgainAtTheSizeInUse) {
    FakePainter fake;
    content::ArtRepainter r(Scale(40.f), fake.painter(), 0.15);
    r.again();
    r.again();
    const auto painted = Finish(r, 3.0);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->scale, Scale(40.f));
    EXPECT_EQ(r.painted(), Scale(40.f));
    EXPECT_EQ(fake.calls(), std::vector<float>{40.f});
    EXPECT_FALSE(Finish(r, 9.0));
}

TEST(ArtRepainter, WithoutABackgroundThreadTheSettledSizeIsPaintedWithinPoll) {
    FakePainter fake;
    content::ArtRepainter r(Scale(40.f), fake.painter(), 0.15, false);
    r.want(Scale(50.f), 1.00);
    r.want(Scale(60.f), 1.10);
    EXPECT_FALSE(r.poll(1.20));  // not settled yet
    const auto painted = r.poll(1.30);
    ASSERT_TRUE(painted);
    EXPECT_FALSE(r.painting());
    EXPECT_EQ(painted->scale, Scale(60.f));
    EXPECT_EQ(r.painted(), Scale(60.f));
    EXPECT_EQ(fake.calls(), std::vector<float>{60.f});
    EXPECT_FALSE(r.poll(5.0));  // handed over once
}

}  // namespace
