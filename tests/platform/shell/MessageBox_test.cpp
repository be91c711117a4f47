// Message boxes: answered by script, shown modally on the user-interface thread, and asked
// from worker threads while the user-interface thread goes on handling messages.

#include "platform/shell/MessageBox.h"
#include "platform/controls/ControlStyle.h"
#include "platform/controls/Controls.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Thread.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/MenuFromTemplate.h"
#include "platform/shell/ShellMessages.h"
#include "platform/testkit/UiTestKit.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace platform::shell {
namespace {

using draw::Point;
using draw::Rect;

class MessageBoxTest : public ::testing::Test {
protected:
    MessageBoxTest() {
        ui::CreateParams p;
        p.className = "Frame";
        p.style = ui::WS_VISIBLE;
        p.rect = Rect{0, 0, 240, 294};
        frame = ui::createWindow(p,
                                 [this](WindowHandle h, std::uint32_t m, std::uintptr_t wp,
                                        std::intptr_t lp) -> MsgResult {
                                     if (m == platform::WM_USER) {
                                         ++sentHandled;
                                         return 42;
                                     }
                                     return ui::defWindowProc(h, m, wp, lp);
                                 });
        startMessageBoxRelay();
    }
    ~MessageBoxTest() override {
        setMessageBoxAnswerer({});
        stopMessageBoxRelay();
    }

    testkit::UiTestKit kit;
    WindowHandle frame = kNullWindow;
    int sentHandled = 0;
};

TEST_F(MessageBoxTest, ScriptAnswersAndRecordsTextCaptionAndAskingThread) {
    std::vector<MessageBoxRequest> asked;
    setMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        asked.push_back(r);
        return static_cast<int>(IDYES);
    });
    EXPECT_EQ(messageBox(frame, u"Smazat jízdní řád?", u"Pelorvant", MB_YESNO | MB_ICONQUESTION),
              static_cast<int>(IDYES));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, u"Smazat jízdní řád?");
    EXPECT_EQ(asked[0].caption, u"Pelorvant");
    EXPECT_EQ(asked[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(asked[0].askingThread, currentThreadId());
    EXPECT_EQ(asked[0].owner, frame);
}

TEST_F(MessageBoxTest, WorkerWaitsWhileTheInterfaceThreadHandlesSentMessages) {
    std::vector<MessageBoxRequest> asked;
    setMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        asked.push_back(r);
        return static_cast<int>(IDOK);
    });
    std::atomic<int> answer{-1};
    std::atomic<ThreadId> workerId{0};
    std::atomic<MsgResult> sentResult{0};
    std::thread worker([&] {
        workerId = currentThreadId();
        // A send from this thread before asking: the interface thread answers it.
        sentResult = sendMessage(frame, platform::WM_USER);
        answer = messageBox(frame, u"Chyba spojení", u"Stahování", MB_OK | MB_ICONERROR);
    });
    ASSERT_TRUE(kit.pumpUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), static_cast<int>(IDOK));
    EXPECT_EQ(sentResult.load(), 42);
    EXPECT_EQ(sentHandled, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].askingThread, workerId.load());
    EXPECT_NE(asked[0].askingThread, currentThreadId());
}

TEST_F(MessageBoxTest, RealBoxFromAWorkerIsAnsweredByATap) {
    std::atomic<int> answer{-1};
    std::thread worker(
        [&] { answer = messageBox(frame, u"Pokračovat?", u"Dotaz", MB_YESNO | MB_ICONQUESTION); });
    ASSERT_TRUE(kit.pumpUntil([&] { return kit.find(u"Ne") != kNullWindow; }));
    EXPECT_NE(kit.find(u"Ano"), kNullWindow);
    // The caption bar in the selection colour, a sent message still handled meanwhile.
    const Rect box = ui::getWindowRect(kit.find(u"Dotaz"));
    EXPECT_EQ(kit.screenshot().pixel(box.left + 3, box.top + 3), controls::kSelectionColor);
    std::atomic<MsgResult> sent{0};
    std::thread other([&] { sent = sendMessage(frame, platform::WM_USER); });
    ASSERT_TRUE(kit.pumpUntil([&] { return sent.load() == 42; }));
    other.join();
    EXPECT_EQ(answer.load(), -1);
    kit.tap(kit.find(u"Ne"));
    ASSERT_TRUE(kit.pumpUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), static_cast<int>(IDNO));
    EXPECT_EQ(kit.find(u"Dotaz"), kNullWindow);
}

TEST_F(MessageBoxTest, WorkerIsReleasedWhenTheBoxGoesWithItsOwner) {
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = messageBox(frame, u"Text", u"Zavírá se", MB_OK); });
    ASSERT_TRUE(kit.pumpUntil([&] { return kit.find(u"Zavírá se") != kNullWindow; }));
    // The owner goes, and the box with it: the worker must not wait for ever.
    ui::destroyWindow(frame);
    ASSERT_TRUE(kit.pumpUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), 0);
}

TEST_F(MessageBoxTest, WorkerIsReleasedWhenTheRelayStops) {
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = messageBox(frame, u"Text", u"Relay", MB_OK); });
    ASSERT_TRUE(kit.pumpUntil([&] { return kit.find(u"Relay") != kNullWindow; }));
    stopMessageBoxRelay();
    ASSERT_TRUE(kit.pumpUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    kit.tap(kit.find(u"OK"));  // the box left behind still closes harmlessly
    EXPECT_EQ(kit.find(u"Relay"), kNullWindow);
}

TEST_F(MessageBoxTest, ModalBoxOnTheInterfaceThreadHoldsTheOwnerUntilTapped) {
    bool ownerEnabledMeanwhile = true;
    // A message handled inside the box's own loop taps its button, as a person would.
    ui::CreateParams p;
    p.className = "Helper";
    p.style = ui::WS_POPUP;
    const WindowHandle helper = ui::createWindow(
        p, [&](WindowHandle h, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> MsgResult {
            if (m == platform::WM_USER + 1) {
                ownerEnabledMeanwhile = ui::isWindowEnabled(frame);
                const Rect r = ui::getWindowRect(kit.find(u"OK"));
                const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                ui::fingerDown(centre);
                ui::fingerUp(centre);
                return 0;
            }
            return ui::defWindowProc(h, m, wp, lp);
        });
    postMessage(helper, platform::WM_USER + 1);
    EXPECT_EQ(messageBox(frame, u"Hotovo", u"Info", MB_OK | MB_ICONINFORMATION),
              static_cast<int>(IDOK));
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(ui::isWindowEnabled(frame));
    EXPECT_EQ(kit.find(u"Info"), kNullWindow);
}

// What a person on a keypad does with a modal box: the arrows choose the button, Return takes
// the chosen one, Back answers No (OK in a box without a choice).
TEST_F(MessageBoxTest, TheKeysChooseTheButtonAndBackAnswersNo) {
    const struct {
        unsigned type;
        std::vector<std::uint32_t> keys;
        unsigned answer;
    } cases[] = {
        {MB_YESNO, {ui::VK_RETURN}, IDYES},
        {MB_YESNO, {ui::VK_RIGHT, ui::VK_RETURN}, IDNO},
        {MB_YESNO, {ui::VK_DOWN, ui::VK_RETURN}, IDNO},
        {MB_YESNO, {ui::VK_RIGHT, ui::VK_RIGHT, ui::VK_LEFT, ui::VK_RETURN}, IDYES},
        {MB_YESNO, {ui::VK_ESCAPE}, IDNO},
        {MB_YESNO, {ui::VK_LEFT, ui::VK_ESCAPE}, IDNO},
        {MB_OK, {ui::VK_RIGHT, ui::VK_ESCAPE}, IDOK},
    };
    for (const auto& c : cases) {
        kit.duringModal([&] {
            for (const std::uint32_t key : c.keys)
                kit.key(key);
        });
        EXPECT_EQ(messageBox(frame, u"Zavřít záložku?", u"Dotaz", c.type | MB_ICONQUESTION),
                  static_cast<int>(c.answer))
            << c.keys.size() << " keys, the last " << c.keys.back();
        EXPECT_EQ(kit.find(u"Dotaz"), kNullWindow);
    }
}

TEST_F(MessageBoxTest, TheChosenButtonAloneWearsTheDefaultFrame) {
    bool looked = false;
    kit.duringModal([&] {
        kit.key(ui::VK_RIGHT);
        kit.duringModal([&] {
            kit.pump();
            // The inner line of the double frame, halfway down each button's left edge.
            const auto inner = [&](const std::u16string& text) {
                const Rect r = ui::getWindowRect(kit.find(text));
                return kit.screenshot().pixel(r.left + 1, (r.top + r.bottom) / 2);
            };
            EXPECT_EQ(inner(u"Ne"), controls::kFrameColor);
            EXPECT_NE(inner(u"Ano"), controls::kFrameColor);
            looked = true;
            kit.key(ui::VK_RETURN);
        });
    });
    EXPECT_EQ(messageBox(frame, u"Smazat?", u"Dotaz", MB_YESNO), static_cast<int>(IDNO));
    EXPECT_TRUE(looked);
}

// A box asked from a worker is not modal, yet it owns the keys as well.
TEST_F(MessageBoxTest, TheKeysAnswerABoxFromAWorker) {
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = messageBox(frame, u"Stáhnout?", u"Dotaz", MB_YESNO); });
    ASSERT_TRUE(kit.pumpUntil([&] { return kit.find(u"Dotaz") != kNullWindow; }));
    kit.key(ui::VK_RIGHT);
    kit.key(ui::VK_RETURN);
    ASSERT_TRUE(kit.pumpUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), static_cast<int>(IDNO));
}

// While the box is open the soft keys, pressed or tapped, do nothing under it: no popup opens,
// no command goes.
TEST_F(MessageBoxTest, TheSoftKeysDoNotActUnderAnOpenBox) {
    using resources::MenuItemKind;
    static const resources::MenuItemTemplate items[] = {
        {MenuItemKind::Command, 32787, u"Nastavení", nullptr, 0}};
    static const resources::MenuItemTemplate top[] = {
        {MenuItemKind::Command, 32778, u"Najdi", nullptr, 0},
        {MenuItemKind::Popup, 402, u"Menu", items, 1}};
    static const resources::MenuTemplate menu{128, top, 2};
    std::vector<std::uintptr_t> commands;
    ui::CreateParams p;
    p.className = "Owner";
    p.style = ui::WS_VISIBLE;
    p.rect = Rect{0, 0, 240, 294};
    const WindowHandle owner = ui::createWindow(
        p, [&](WindowHandle h, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> MsgResult {
            if (m == ui::WM_COMMAND)
                commands.push_back(ui::lowWord(wp));
            return ui::defWindowProc(h, m, wp, lp);
        });
    const WindowHandle bar = createMenuBar(owner, menuFromTemplate(menu));
    ASSERT_NE(bar, kNullWindow);
    ui::setFocus(owner);
    bool popupOpened = false;
    const Rect softKeys = ui::getWindowRect(bar);
    kit.duringModal([&] {
        kit.key(ui::VK_TSOFT2);
        kit.key(ui::VK_TSOFT1);
        // And a finger on each soft key, as on a touch screen.
        kit.tap(Point{softKeys.left + 10, softKeys.top + 5});
        kit.tap(Point{softKeys.right - 10, softKeys.top + 5});
        kit.duringModal([&] {
            popupOpened = !openMenuPopups().empty();
            closeMenuPopups();
            kit.key(ui::VK_ESCAPE);
        });
    });
    EXPECT_EQ(messageBox(owner, u"Vyplňte Do.", u"Upozornění", MB_YESNO), static_cast<int>(IDNO));
    EXPECT_FALSE(popupOpened);
    EXPECT_TRUE(commands.empty());
    // Without a box the soft keys act again.
    kit.key(ui::VK_TSOFT1);
    EXPECT_EQ(commands, (std::vector<std::uintptr_t>{32778}));
}

}  // namespace
}  // namespace platform::shell
