#include "platform/core/Thread.h"

#include "platform/core/ThreadQueue.h"
#include "platform/core/TickSource.h"
#include "platform/core/Waiting.h"
#include "platform/core/WindowCalls.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace platform {

struct Thread::Ending {
    std::atomic<bool> finished{false};
    std::mutex mutex;
    // The queue of a thread in joinAnswering, woken when the body returns.
    std::shared_ptr<detail::ThreadQueue> joiner;
};

Thread::~Thread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

Thread::Thread(Thread&& other) noexcept
    : thread_(std::move(other.thread_)),
      id_(std::exchange(other.id_, 0)),
      ending_(std::move(other.ending_)) {}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        if (thread_.joinable()) {
            thread_.join();
        }
        thread_ = std::move(other.thread_);
        id_ = std::exchange(other.id_, 0);
        ending_ = std::move(other.ending_);
    }
    return *this;
}

void Thread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool Thread::join(std::uint32_t timeoutMs) {
    if (!thread_.joinable()) {
        return true;
    }
    const auto ending = ending_;
    if (ending && !detail::waitUntilReady(timeoutMs, [&] { return ending->finished.load(); })) {
        return false;
    }
    thread_.join();
    return true;
}

void Thread::joinAnswering() {
    if (!thread_.joinable()) {
        return;
    }
    if (ending_) {
        const auto self = detail::currentQueue();
        {
            std::lock_guard lock(ending_->mutex);
            ending_->joiner = self;
        }
        detail::answerSentUntil(*self, [this] { return ending_->finished.load(); });
        std::lock_guard clear(ending_->mutex);
        ending_->joiner.reset();
    }
    thread_.join();
}

Thread createThread(std::function<void()> body) {
    Thread thread;
    thread.id_ = detail::allocateThreadId();
    thread.ending_ = std::make_shared<Thread::Ending>();
    thread.thread_ =
        std::thread([id = thread.id_, ending = thread.ending_, body = std::move(body)] {
            detail::adoptThreadId(id);
            body();
            ending->finished = true;
            std::shared_ptr<detail::ThreadQueue> joiner;
            {
                std::lock_guard lock(ending->mutex);
                joiner = ending->joiner;
            }
            if (joiner) {
                // Taking the joiner's lock orders this after its last look at `finished`, so
                // the wake-up cannot fall between that look and its wait.
                { std::lock_guard lock(joiner->mutex); }
                joiner->wake.notify_all();
            }
            detail::notifyWaiters();
        });
    return thread;
}

void sleep(std::uint32_t ms) {
    if (!detail::virtualTime()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    const std::uint64_t until = detail::tickNow() + ms;
    detail::waitUntilReady(kInfinite, [until] {
        // Over when virtual time reaches the end, or when the virtual clock is removed.
        return !detail::virtualTime() || detail::tickNow() >= until;
    });
}

}  // namespace platform
