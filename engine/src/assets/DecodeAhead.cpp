#include "engine/assets/DecodeAhead.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/assets/DecodeTicket.h"
#include "engine/assets/PngCodec.h"

namespace engine {
namespace {

// Cores this process may run on: a machine's count overstates it under an affinity mask
// (a container, taskset).
unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Decoding ahead can wait; the frame cannot. Workers yield the cores to the game's thread
// and the GL driver's whenever both want them.
void yieldToTheFrame() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    constexpr int kBackgroundNice = 10;
    setpriority(PRIO_PROCESS, id_t(gettid()), kBackgroundNice);
#endif
}

}  // namespace

DecodeAhead& DecodeAhead::instance() {
    // Never destroyed: tickets held by textures that outlive static teardown still reach it.
    static DecodeAhead* pool = new DecodeAhead;
    return *pool;
}

unsigned DecodeAhead::suitableWorkers() {
    const unsigned cores = usableCores();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void DecodeAhead::start(unsigned workers, size_t budgetBytes) {
    stop();
    budget_ = budgetBytes;
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

void DecodeAhead::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    queue_.clear();  // their owners decode them on demand
    stopping_ = false;
}

std::shared_ptr<DecodeTicket> DecodeAhead::queue(std::string path, size_t expectedBytes) {
    if (!isRunning()) return nullptr;
    auto ticket = std::make_shared<DecodeTicket>(*this, std::move(path), expectedBytes);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(ticket);
    }
    wake_.notify_one();
    return ticket;
}

size_t DecodeAhead::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

bool DecodeAhead::mayTakeUp() const {
    if (queue_.empty()) return false;
    const size_t pending = held_ + inProgress_;
    return pending == 0 || pending < budget_;
}

void DecodeAhead::dropHeld(size_t bytes) {
    held_ -= std::min(held_, bytes);
}

void DecodeAhead::work() {
    yieldToTheFrame();
    std::unique_lock lock(mutex_);
    std::shared_ptr<DecodeTicket> ticket;
    for (;;) {
        if (ticket) {
            // The last reference may be this one; a ticket's destructor takes the lock.
            lock.unlock();
            ticket.reset();
            lock.lock();
        }
        wake_.wait(lock, [this] { return stopping_ || mayTakeUp(); });
        if (stopping_) return;
        ticket = queue_.front().lock();
        queue_.pop_front();
        if (!ticket || ticket->state_ != DecodeTicket::State::Queued) continue;
        ticket->state_ = DecodeTicket::State::Decoding;
        inProgress_ += ticket->expectedBytes_;
        lock.unlock();
        Image image;
        const bool ok = PngCodec::decode(ticket->path_, image);
        lock.lock();
        inProgress_ -= ticket->expectedBytes_;
        ticket->ok_ = ok;
        ticket->image_ = std::move(image);
        ticket->state_ = DecodeTicket::State::Done;
        held_ += ticket->image_.rgba.size();
        finished_.notify_all();
    }
}

}  // namespace engine
