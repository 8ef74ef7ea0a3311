#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class DecodeTicket;

/// Worker threads that decode picture files into pixels ahead of their first draw, so that
/// a new scene's pictures are ready by the time it is shown. The texture cache queues every
/// file it opens while the workers run; a texture takes its pixels from its ticket when a
/// renderer first asks, and decodes the file itself when nobody did it ahead. Workers stop
/// taking up files while the decoded pixels nobody took yet pass the memory budget.
/// Whether workers run changes nothing a game can observe but time: a file that does not
/// decode is still reported by the texture that asks for its pixels, in the same frame.
/// @warning `start`, `stop` and `queue` on the engine thread. Workers read files and write
/// their tickets' pixels, nothing else.
class DecodeAhead {
public:
    /// Pixels decoded ahead and not taken yet stay below this unless a single picture is
    /// bigger.
    static constexpr size_t kDefaultBudgetBytes = size_t(32) << 20;

    /// The one pool; it lives until the process ends.
    static DecodeAhead& instance();

    /// Starts `workers` threads (stopping any running first); 0 starts none.
    void start(unsigned workers, size_t budgetBytes = kDefaultBudgetBytes);
    /// Joins the workers; tickets still queued are decoded by whoever takes them.
    void stop();
    bool isRunning() const { return !workers_.empty(); }
    /// A ticket for the PNG file at `path` (about `expectedBytes` of pixels), queued for the
    /// workers; null while none runs.
    std::shared_ptr<DecodeTicket> queue(std::string path, size_t expectedBytes);
    /// Bytes of pixels decoded ahead and not taken yet.
    size_t heldBytes() const;
    /// The number of workers to start on this machine: one core stays with the game.
    static unsigned suitableWorkers();

private:
    friend class DecodeTicket;
    DecodeAhead() = default;
    void work();
    bool mayTakeUp() const;       // lock held
    void dropHeld(size_t bytes);  // lock held

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // workers: a file queued, budget freed, or stopping
    std::condition_variable finished_;  // takers: a file decoded
    std::deque<std::weak_ptr<DecodeTicket>> queue_;
    std::vector<std::thread> workers_;
    size_t budget_ = kDefaultBudgetBytes;
    size_t held_ = 0;        // decoded, not taken
    size_t inProgress_ = 0;  // being decoded
    bool stopping_ = false;
};

}  // namespace engine
