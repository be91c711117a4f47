#include "platform/core/Thread.h"

#include "platform/core/Event.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Window.h"

#include "tests/platform/core/LoopThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Thread, IdIsKnownToTheCreatorAndMatchesInside) {
    std::atomic<ThreadId> inside{0};
    Thread t = createThread([&] { inside = currentThreadId(); });
    const ThreadId id = t.id();
    t.join();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(inside.load(), id);
    EXPECT_FALSE(t.joinable());
    EXPECT_NE(id, currentThreadId());
    EXPECT_EQ(currentThreadId(), currentThreadId());
}

TEST(Thread, IdsAreDistinct) {
    std::set<ThreadId> ids{currentThreadId()};
    std::vector<Thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.push_back(createThread([] {}));
        ids.insert(threads.back().id());
    }
    for (Thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(ids.size(), 9u);
}

TEST(Thread, DestroyingAThreadObjectWaitsForTheThread) {
    Event go(EventReset::Manual);
    std::atomic<bool> finished{false};
    {
        Thread t = createThread([&] {
            test::awaitOrDie(go, "go");
            finished = true;
        });
        Thread moved = std::move(t);
        EXPECT_EQ(t.id(), 0u);
        EXPECT_FALSE(t.joinable());
        go.set();
    }
    EXPECT_TRUE(finished.load());
}

TEST(Thread, EndingThreadFreesItsWindows) {
    auto captured = std::make_shared<int>(5);
    std::weak_ptr<int> watch = captured;
    WindowHandle h = kNullWindow;
    bool sawDestroyNotice = false;
    Thread t = createThread([&, captured] {
        h = createWindow([&sawDestroyNotice, captured](WindowHandle, std::uint32_t msg,
                                                       std::uintptr_t, std::intptr_t) -> MsgResult {
            sawDestroyNotice |= msg == WM_DESTROY;
            return *captured;
        });
    });
    captured.reset();
    t.join();
    EXPECT_NE(h, kNullWindow);
    EXPECT_FALSE(isWindow(h));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(sawDestroyNotice) << "no procedure runs for a thread that has gone";
}

// A worker that asks the joining thread something before it ends must get its answers while the
// joiner waits for it (a plain join would wait for ever); what it posts stays queued.
TEST(Thread, JoinAnsweringHandlesWhatTheThreadSendsAndLeavesWhatItPosts) {
    constexpr std::uint32_t kAsk = WM_USER + 1;
    constexpr std::uint32_t kDone = WM_USER + 2;
    std::vector<std::uint32_t> handled;
    const WindowHandle joiner = createWindow(
        [&handled](WindowHandle, std::uint32_t msg, std::uintptr_t w, std::intptr_t) -> MsgResult {
            handled.push_back(msg);
            return static_cast<MsgResult>(w * 10);
        });
    std::vector<MsgResult> answers;
    Thread worker = createThread([&] {
        postMessage(joiner, kDone);
        for (std::uintptr_t i = 1; i <= 3; ++i) {
            answers.push_back(sendMessage(joiner, kAsk, i));
            // The joiner goes back to waiting: the next question, and the end, must wake it.
            platform::sleep(5);
        }
    });
    Event joined(EventReset::Manual);
    Thread watchdog = createThread([&] { test::awaitOrDie(joined, "joinAnswering"); });

    worker.joinAnswering();
    joined.set();
    watchdog.join();

    EXPECT_FALSE(worker.joinable());
    EXPECT_EQ(answers, (std::vector<MsgResult>{10, 20, 30}));
    EXPECT_EQ(handled, (std::vector<std::uint32_t>{kAsk, kAsk, kAsk}));
    Message left;
    ASSERT_TRUE(peekMessage(left));
    EXPECT_EQ(left.message, kDone);
    worker.joinAnswering();  // nothing left to wait for
    destroyWindow(joiner);
}

}  // namespace
}  // namespace platform
