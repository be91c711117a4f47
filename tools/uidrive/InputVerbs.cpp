// The verbs of a person's hands: taps and held taps at screen points and on windows, the keys
// (the arrows and soft keys, the phone keypad's digits), typed text, menu commands and the focus.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/IdNames.h"
#include "tools/uidrive/KeyNames.h"
#include "tools/uidrive/VerbFamilies.h"
#include "tools/uidrive/WindowFind.h"

#include "platform/controls/ListView.h"
#include "platform/core/MessageLoop.h"
#include "platform/draw/Utf.h"
#include "platform/shell/MenuBar.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/VirtualKeys.h"

#include <functional>
#include <memory>

namespace uidrive {

namespace ui = platform::ui;

namespace {

// What a person does with a held finger's context menu: waits for it, a virtual millisecond at
// a time, then lifts the finger, looks at the menu (`whileOpen`) and chooses its item `item`
// (from 1) with the keys. `opened` tells whether a menu came; without one it gives up after a
// few seconds.
struct ContextMenuChoice {
    platform::testkit::UiTestKit* kit;
    platform::draw::Point at;
    int item;
    std::function<void()> whileOpen;
    std::shared_ptr<bool> opened;
    int patience = 5000;
    void operator()() {
        if (platform::shell::openMenuPopups().empty()) {
            if (patience-- > 0) {
                kit->clock().advance(1);
                kit->duringModal(*this);
            }
            return;
        }
        *opened = true;
        ui::fingerUp(at);
        if (whileOpen)
            whileOpen();
        for (int i = 0; i < item; ++i)
            kit->key(ui::VK_DOWN);
        kit->key(ui::VK_RETURN);
    }
};

std::string tap(Drive& d, const Step& s) {
    d.kit.tap(platform::draw::Point{s.number(1), s.number(2)});
    return {};
}

std::string hold(Drive& d, const Step& s) {
    if (!s.has(3)) {
        d.kit.press(platform::draw::Point{s.number(1), s.number(2)});
        d.kit.advance(1000);
        d.kit.release(platform::draw::Point{s.number(1), s.number(2)});
        return {};
    }
    // Held until the context menu opens; its item N is chosen, after the golden FILE.png.
    const platform::draw::Point at{s.number(1), s.number(2)};
    auto opened = std::make_shared<bool>(false);
    std::string seen;
    std::function<void()> look;
    if (s.has(4))
        look = [&] { seen = d.step({"golden", s[4]}, s.out); };
    d.kit.duringModal(ContextMenuChoice{&d.kit, at, s.number(3), look, opened});
    d.kit.press(at);
    if (!*opened)
        return "no context menu opened at " + s[1] + " " + s[2];
    return seen;
}

// "tap-row" and "check-row": a finger on a row of the shown list, or on its check box.
std::string tapRow(Drive& d, const Step& s, bool onCheckBox) {
    const platform::WindowHandle list = d.visibleList();
    if (list == platform::kNullWindow)
        return "no list is shown";
    ui::Rect rect;
    if (platform::sendMessage(list, platform::controls::LVM_GETITEMRECT,
                              static_cast<std::uintptr_t>(s.number(1)),
                              reinterpret_cast<std::intptr_t>(&rect)) == 0) {
        return "no row " + s[1];
    }
    const int x = onCheckBox ? rect.left + 6 : rect.left + rect.width() / 2;
    d.kit.tap(ui::clientToScreen(list, platform::draw::Point{x, rect.top + rect.height() / 2}));
    return {};
}

std::string tapRow(Drive& d, const Step& s) {
    return tapRow(d, s, false);
}

std::string checkRow(Drive& d, const Step& s) {
    return tapRow(d, s, true);
}

std::string tapWindow(Drive& d, const Step& s) {
    std::string error;
    const platform::WindowHandle target = findNamedVisible(d.frameWindow(), s[1], error);
    if (target == platform::kNullWindow)
        return error;
    d.kit.tap(target);
    return {};
}

std::string key(Drive& d, const Step& s) {
    const auto it = keyNames().find(s[1]);
    if (it == keyNames().end())
        return "unknown key " + s[1];
    d.kit.key(it->second);
    return {};
}

std::string keys(Drive& d, const Step& s) {
    // The phone keypad's keys, as a person presses them one after another: "keys 27 66"
    // presses 2, 7, 6, 6; "#" is the pound key.
    for (std::size_t i = 1; i < s.words.size(); ++i) {
        for (const char c : s[i]) {
            if (c >= '0' && c <= '9') {
                d.kit.key(ui::VK_0 + static_cast<std::uint32_t>(c - '0'));
            } else if (c == '#') {
                d.kit.key(ui::VK_TPOUND);
            } else if (c == '*') {
                d.kit.key(ui::VK_TSTAR);
            } else {
                return std::string("not a keypad key: ") + c;
            }
        }
    }
    return {};
}

std::string text(Drive& d, const Step& s) {
    d.kit.type(platform::draw::fromUtf8(s[1]));
    return {};
}

std::string command(Drive& d, const Step& s) {
    const auto id = commandId(s[1]);
    if (!id)
        return "no command named " + s[1];
    platform::sendMessage(d.frameWindow(), ui::WM_COMMAND, static_cast<std::uintptr_t>(*id), 0);
    return {};
}

std::string focus(Drive& d, const Step& s) {
    // Puts the keyboard focus into a field, as a tap on its text would.
    std::string error;
    const platform::WindowHandle target = findNamedVisible(d.frameWindow(), s[1], error);
    if (target == platform::kNullWindow)
        return error;
    ui::setFocus(target);
    return {};
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"tap", "X Y", 2, 2, kRuns, tap, "a finger tap at a screen point"},
    {"hold", "X Y [N [FILE.png]]", 2, 4, kRuns, hold,
     "a held tap at a screen point; with N, held until its context menu opens, and the menu's "
     "item N (from 1) is chosen with the keys, after checking the screen with the menu open "
     "against the golden FILE.png"},
    {"tap-window", "ID", 1, 1, kRuns, tapWindow,
     "taps the centre of the first visible window with that control id; ID is a number or a "
     "control's name (`UpdateButton`, `QuickOptions`: see [Names of commands, views and "
     "controls](#names-of-commands-views-and-controls)), in every step that takes a control id"},
    {"tap-row", "N", 1, 1, kRuns, tapRow, "taps row N of the shown list"},
    {"check-row", "N", 1, 1, kRuns, checkRow, "taps the check box of row N of the shown list"},
    {"key", "NAME", 1, 1, kRuns, key,
     "LEFT, RIGHT, UP, DOWN, RETURN, BACK, SPACE, TAB, SOFT1, SOFT2"},
    {"keys", "DIGITS…", 1, kAnyNumber, kRuns, keys,
     "presses the phone keypad's keys one after another, as a person types a name with T9 on a "
     "keypad device (`keys 2766` presses 2, 7, 6, 6; `#` is the pound key, `*` the star key); the "
     "keypad text box turns each into a T9 key"},
    {"text", "\"…\"", 1, 1, kRuns, text, "types characters"},
    {"command", "ID", 1, 1, kRuns, command,
     "sends a menu command to the main frame; ID is a number or a name (`Find`, `Ticket+0`: see "
     "[Names of commands, views and controls](#names-of-commands-views-and-controls))"},
    {"focus", "ID", 1, 1, kRuns, focus,
     "puts the keyboard focus into the first visible window with that control id (a field)"},
};

}  // namespace

VerbFamily inputVerbs() {
    return {"Taps, keys and text", kVerbs};
}

}  // namespace uidrive
