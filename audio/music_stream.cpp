// Music streams: the reader copies out under a short lock; the renderer waits on the queue, never spins.
#include "audio/music_stream.hpp"

#include <algorithm>
#include <utility>

#include "audio/synth/dsp.hpp"
#include "audio/synth/score_render.hpp"
#include "audio/synth/score_stream.hpp"

namespace {

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge size_t.
size_t SamplesIn(const synth::Score& score) {
    return static_cast<size_t>(std::max(0, synth::SamplesOf(score.seconds)));
}

}  // namespace

MusicTurns::MusicTurns(int tracks)
    : done_(static_cast<size_t>(std::max(tracks, 0)), false),
      asked_(static_cast<size_t>(std::max(tracks, 0)), false) {}

// The flag stays set until Pick reads it, so a report made while nobody waits in Next is not lost.
// An index outside the rotation is ignored.
void MusicTurns::Done(int track) {
    {
        const std::lock_guard lock(mutex_);
        if (track < 0 || static_cast<size_t>(track) >= done_.size()) return;
        done_[static_cast<size_t>(track)] = true;
    }
    cv_.notify_all();
}

void MusicTurns::Ask(int track) {
    {
        const std::lock_guard lock(mutex_);
        if (track < 0 || static_cast<size_t>(track) >= asked_.size()) return;
        asked_[static_cast<size_t>(track)] = true;
    }
    cv_.notify_all();
}

void MusicTurns::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
}

// The length is taken from score_, not from the parameter, which has been moved from by then; this
// relies on score_ being declared before length_.
MusicTrackSource::MusicTrackSource(synth::Score score, std::shared_ptr<MusicTurns> turns, int index)
    : score_(std::move(score)), length_(SamplesIn(score_)), turns_(std::move(turns)), index_(index) {}

// Defined here because destroying the unique_ptr needs the complete ScoreMeasure, which the header
// only declares.
MusicTrackSource::~MusicTrackSource() = default;

double MusicTrackSource::seconds() const {
    return score_.seconds;
}

void MusicTrackSource::Prepare(int threads) {
    if (ready()) return;
    auto head = std::make_shared<std::vector<float>>(kHeadSamples);
    levels_ = synth::MeasureScore(score_, threads, head.get());
    head_ = std::move(head);
    // Must stay the last write: the release store pairs with the acquire load in ready(), so a
    // thread that sees true also sees levels_ and head_.
    ready_.store(true, std::memory_order_release);
}

bool MusicTrackSource::PrepareStep(size_t samples) {
    if (ready()) return true;
    // Made on the first step and kept between calls, so each step goes on where the last one
    // stopped.
    if (!measure_) measure_ = std::make_unique<synth::ScoreMeasure>(score_, 1, kHeadSamples);
    if (!measure_->Step(samples)) return false;
    levels_ = measure_->Levels();
    head_ = std::make_shared<const std::vector<float>>(measure_->TakeHead());
    measure_.reset();
    ready_.store(true, std::memory_order_release);
    return true;
}

// A start beyond the track is cut to its length, which gives a stream that has already ended
// rather than an error.
std::unique_ptr<engine::AudioStream> MusicTrackSource::open(size_t start) {
    if (!ready()) {
        if (turns_) turns_->Ask(index_);
        return nullptr;
    }
    return std::make_unique<MusicTrackStream>(score_, levels_, head_, std::min(start, length_), turns_,
                                              index_);
}

MusicTrackStream::MusicTrackStream(const synth::Score& score, const synth::ScoreLevels& levels,
                                   std::shared_ptr<const std::vector<float>> head, size_t start,
                                   std::shared_ptr<MusicTurns> turns, int index, bool background)
    : head_(std::move(head)),
      length_(SamplesIn(score)),
      next_(start),
      queue_(background ? kAheadSamples : 1) {
    // The thread picks up where the head ends, or where the reader starts when that is later.
    const size_t from = std::max(start, std::min(head_ ? head_->size() : 0, length_));
    // The head covers all that is left, or the start is at the end, so no renderer is needed and
    // the turn is passed on at once. With a head of 22050 samples and start 0, a track of 10000
    // gives from = 10000 and stops here; a longer one renders from 22050.
    if (from >= length_) {
        if (turns) turns->Done(index);
        return;
    }
    if (!background) {
        inline_ = std::make_unique<synth::ScoreStream>(score, levels, 1);
        // Only noted here; ReadInline does the skipping, spread over the reads.
        skip_ = from;
        turns_ = std::move(turns);
        index_ = index;
        return;
    }
    // The mixer's rings are set up on the thread too, so opening costs the caller only a copy of the score.
    thread_ = std::thread([this, score, levels, from, turns = std::move(turns), index]() mutable {
        Render(std::make_unique<synth::ScoreStream>(std::move(score), levels, 1), from);
        // Only now, with the mixer gone, may the next track be measured.
        if (turns) turns->Done(index);
    });
}

// The thread uses this object's queue, mutex and flag, so it has to be woken from a possible wait
// and joined before they are destroyed.
MusicTrackStream::~MusicTrackStream() {
    if (inline_) StoppedRendering();
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void MusicTrackStream::Render(std::unique_ptr<synth::ScoreStream> stream, size_t from) {
    auto stopped = [this] {
        const std::lock_guard lock(mutex_);
        return stop_;
    };
    // A late start skips in blocks, so that closing the stream meanwhile does not wait for the whole skip.
    for (size_t skipped = 0; skipped < from;) {
        if (stopped()) return;
        const size_t got = stream->Skip(std::min(kBlockSamples, from - skipped));
        if (got == 0) return;
        skipped += got;
    }
    std::vector<float> block(kBlockSamples);
    for (;;) {
        const size_t got = stream->Render(block.data(), block.size());
        if (got == 0) return;
        // A block may go in by parts: with room for 1000 samples, 1000 of 4096 are put, and the
        // other 3096 wait until read makes room.
        for (size_t put = 0; put < got;) {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stop_ || queued_ < queue_.size(); });
            if (stop_) return;
            const size_t n = std::min(queue_.size() - queued_, got - put);
            for (size_t i = 0; i < n; ++i)
                queue_[(queueStart_ + queued_ + i) % queue_.size()] = block[put + i];
            // No wake-up is needed after this, as read takes what is there and never waits for
            // samples.
            queued_ += n;
            put += n;
        }
    }
}

void MusicTrackStream::StoppedRendering() {
    inline_.reset();
    // Only now, with the mixer gone, may the next track be measured.
    if (turns_) turns_->Done(index_);
    turns_.reset();
}

// At most four blocks, 16384 samples, are skipped in a call. With 40000 to skip and full blocks,
// two reads return 0 and the third skips the last 7232 and renders.
size_t MusicTrackStream::ReadInline(float* out, size_t n) {
    if (!inline_) return 0;
    // A late start skips a few blocks a read, so that no one call takes long.
    for (int k = 0; skip_ > 0 && k < 4; ++k) {
        const size_t got = inline_->Skip(std::min(kBlockSamples, skip_));
        if (got == 0) {
            StoppedRendering();
            return 0;
        }
        skip_ -= got;
    }
    // This 0 means only "not yet": next_ has not moved, so ended() stays false and the reader can
    // ask again.
    if (skip_ > 0) return 0;
    const size_t got = inline_->Render(out, n);
    // Fewer samples than asked for means that the score has run out, so the mixer is released now
    // instead of when the stream is closed.
    if (got < n) StoppedRendering();
    return got;
}

// May return fewer than n samples before the end, when the queue runs low; next_ counts only what
// was copied, so the next read goes on without a gap. The head is read without the lock, since it
// is constant.
size_t MusicTrackStream::read(float* out, size_t n) {
    size_t done = 0;
    if (head_) {
        const std::vector<float>& head = *head_;
        while (done < n && next_ < head.size() && next_ < length_) out[done++] = head[next_++];
    }
    if (done == n || next_ >= length_) return done;
    if (!thread_.joinable()) {
        const size_t got = ReadInline(out + done, n - done);
        next_ += got;
        return done + got;
    }
    size_t taken = 0;
    {
        const std::lock_guard lock(mutex_);
        taken = std::min(n - done, queued_);
        for (size_t i = 0; i < taken; ++i) out[done + i] = queue_[(queueStart_ + i) % queue_.size()];
        // Wraps round the ring: from 44000, taking 200 of the 44100 places leads to 100.
        queueStart_ = (queueStart_ + taken) % queue_.size();
        queued_ -= taken;
    }
    if (taken > 0) cv_.notify_all();
    next_ += taken;
    return done + taken;
}
