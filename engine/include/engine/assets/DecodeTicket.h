#pragma once

#include <cstddef>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class DecodeAhead;

/// One picture file handed to the decode workers, and its pixels once decoded. Shared by
/// the engine thread (the texture that wants the pixels) and the worker that decodes it;
/// every field is guarded by the pool's lock.
/// @warning Workers only decode bytes to pixels here; nothing else is touched off the
/// engine thread.
class DecodeTicket {
public:
    DecodeTicket(DecodeAhead& pool, std::string path, size_t expectedBytes);
    ~DecodeTicket();
    DecodeTicket(const DecodeTicket&) = delete;
    DecodeTicket& operator=(const DecodeTicket&) = delete;

    /// Whether the pixels are decoded and waiting (`take` returns them at once, true).
    bool isDecoded() const;
    /// Whether a worker has finished with the file (decoded, or found it undecodable).
    bool isDone() const;
    /// The pixels, once: waits for a worker that has the file in hand, decodes the file here
    /// when no worker has taken it up yet. False (out untouched) when it does not decode.
    bool take(Image& out);

private:
    friend class DecodeAhead;
    enum class State { Queued, Decoding, Done, Taken };

    DecodeAhead& pool_;
    const std::string path_;
    const size_t expectedBytes_;
    State state_ = State::Queued;
    bool ok_ = false;
    Image image_;  // held until taken
};

}  // namespace engine
