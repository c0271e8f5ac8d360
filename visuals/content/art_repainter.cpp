// Art repainter.
#include "visuals/content/art_repainter.hpp"

#include <chrono>
#include <limits>

#include "visuals/content/game_content.hpp"

namespace content {

ArtRepainter::ArtRepainter(ArtScale painted, Painter painter, double settleSeconds, bool background)
    : painter_(painter ? std::move(painter) : Painter(&GameContent::PaintArt)),
      settle_(settleSeconds),
      background_(background),
      painted_(painted),
      wanted_(painted) {}

ArtRepainter::~ArtRepainter() {
    if (job_.valid()) job_.wait();  // the painter may still read this object's painter_
}

void ArtRepainter::want(const ArtScale& scale, double now) {
    if (scale == wanted_) return;
    wanted_ = scale;
    wantedSince_ = now;
}

void ArtRepainter::again() {
    painted_ = ArtScale{0.f, 0, 0};
    wantedSince_ = -std::numeric_limits<double>::infinity();  // settled long ago: paint at the next poll
}

std::optional<ArtRepainter::Painted> ArtRepainter::poll(double now) {
    std::optional<Painted> out;
    if (job_.valid() && job_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        art::ArtBook book = job_.get();
        // Art for a size the window has since left is not worth uploading; the wanted one follows.
        if (jobScale_ == wanted_) {
            painted_ = jobScale_;
            out = Painted{std::move(book), jobScale_};
        }
    }
    if (!job_.valid() && !(wanted_ == painted_) && now - wantedSince_ >= settle_) {
        jobScale_ = wanted_;
        if (!background_) {
            painted_ = jobScale_;
            return Painted{painter_(jobScale_), jobScale_};
        }
        job_ = std::async(std::launch::async, [this, scale = jobScale_] { return painter_(scale); });
    }
    return out;
}

}  // namespace content
