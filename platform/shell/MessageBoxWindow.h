#pragma once
// The window of one message box: caption bar, icon, wrapped text and its buttons (OK, or Yes
// and No), laid out by MessageBoxLayout. The window owns its object. The answer is the
// chosen button's id, IDNO or IDOK when the box is closed, and 0 when the box goes without
// an answer (destroyed with its owner); it is given once.

#include "platform/core/MessageLoop.h"
#include "platform/core/Types.h"
#include "platform/shell/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowObject.h"

#include <functional>

namespace platform::shell {

class MessageBoxWindow : public ui::WindowObject {
public:
    // Shows the box with the focus on its first button; returns its window (null when it
    // could not be made).
    static WindowHandle open(const MessageBoxRequest& request, std::function<void(int)> onAnswer);

    const ui::MessageMapBase& messageMap() const override;

    // While a box is open it owns the keys: the last box opened on this thread takes every key
    // message (true), whichever window it was meant for. Left and Right (Up and Down) move
    // between its buttons, Return answers with the one that has the focus, Back (Escape, on
    // its release) answers No or OK; the soft keys and every other key do nothing, so nothing
    // under the box acts. False when no box is open.
    static bool takeKey(const Message& message);
    // True while a box is open on this thread.
    static bool anyOpen();

private:
    MessageBoxWindow(const MessageBoxRequest& request, std::function<void(int)> onAnswer)
        : request_(request), onAnswer_(std::move(onAnswer)) {}
    void addButtons();
    void answer(int value);
    void onKey(std::uint32_t message, std::uint32_t vk);
    void moveFocus(int step);
    void onFinalMessage() override;
    bool routeCommand(std::uint32_t id, std::uint32_t code) override;
    MsgResult onPaint(std::uintptr_t, std::intptr_t);
    MsgResult onEraseBackground(std::uintptr_t, std::intptr_t) { return 1; }
    MsgResult onClose(std::uintptr_t, std::intptr_t);
    MsgResult onDestroy(std::uintptr_t, std::intptr_t);

    MessageBoxRequest request_;
    std::function<void(int)> onAnswer_;
    bool answered_ = false;
};

}  // namespace platform::shell
