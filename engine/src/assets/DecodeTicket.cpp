/*
 * One picture to be decoded ahead, either by a pool worker or by its owner if no worker has begun.
 * The pool's mutex guards state_, which goes from Queued through Decoding and Done to Taken, or
 * straight from Queued to Taken.
 */
#include "engine/assets/DecodeTicket.h"

#include "engine/assets/DecodeAhead.h"
#include "engine/assets/PngCodec.h"

namespace engine {

DecodeTicket::DecodeTicket(DecodeAhead& pool, std::string path, size_t expectedBytes)
    : pool_(pool), path_(std::move(path)), expectedBytes_(expectedBytes) {}

DecodeTicket::~DecodeTicket() {
    bool freed = false;
    {
        std::lock_guard lock(pool_.mutex_);
        // Only a Done ticket still counts in the pool's held bytes; take() has already given back
        // its share.
        if (state_ == State::Done) {
            pool_.dropHeld(image_.rgba.size());
            freed = true;
        }
    }
    if (freed) pool_.wake_.notify_all();
}

bool DecodeTicket::isDecoded() const {
    std::lock_guard lock(pool_.mutex_);
    return state_ == State::Done && ok_;
}

bool DecodeTicket::isDone() const {
    std::lock_guard lock(pool_.mutex_);
    return state_ == State::Done;
}

bool DecodeTicket::take(Image& out) {
    std::unique_lock lock(pool_.mutex_);
    if (state_ == State::Queued) {
        // No worker has it yet: decoding here beats waiting behind the queue.
        state_ = State::Taken;
        // Taken was set under the lock, so a worker that pops this ticket later skips it.
        lock.unlock();
        return PngCodec::decode(path_, out);
    }
    pool_.finished_.wait(lock, [this] { return state_ != State::Decoding; });
    if (state_ == State::Taken) return false;  // taken before: nothing left
    state_ = State::Taken;
    pool_.dropHeld(image_.rgba.size());
    const bool ok = ok_;
    Image image = std::move(image_);
    image_ = Image{};
    lock.unlock();
    pool_.wake_.notify_all();  // the budget has room again
    // On failure `out` is left as it was.
    if (ok) out = std::move(image);
    return ok;
}

}  // namespace engine
