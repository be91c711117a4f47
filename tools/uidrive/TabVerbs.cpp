// The verbs on a tab control (the options dialog's pages, the data and stop-timetable views): a
// finger on a tab found by its text where it shows on the screen, and on the arrows that move a
// row too long for the control.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"

#include "platform/controls/Controls.h"
#include "platform/controls/TabControl.h"
#include "platform/core/MessageLoop.h"
#include "platform/draw/Utf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowTree.h"

namespace uidrive {

namespace ui = platform::ui;
namespace controls = platform::controls;
using platform::draw::Point;
using platform::draw::Rect;

namespace {

platform::WindowHandle shownTabControl(platform::WindowHandle root) {
    if (root == platform::kNullWindow || !ui::isWindowVisible(root))
        return platform::kNullWindow;
    if (ui::getClassName(root) == controls::kTabControlClass)
        return root;
    for (platform::WindowHandle child : ui::getChildren(root)) {
        if (const platform::WindowHandle found = shownTabControl(child);
            found != platform::kNullWindow)
            return found;
    }
    return platform::kNullWindow;
}

Rect tabRect(platform::WindowHandle tabs, int index) {
    Rect r;
    platform::sendMessage(tabs, controls::TCM_GETITEMRECT, static_cast<std::uintptr_t>(index),
                          reinterpret_cast<std::intptr_t>(&r));
    return r;
}

// The first shown tab control with at least one tab, or why there is none.
platform::WindowHandle shownTabs(Drive& d, std::string& failure) {
    const platform::WindowHandle tabs = shownTabControl(d.frameWindow());
    if (tabs == platform::kNullWindow) {
        failure = "no shown tab control";
    } else if (platform::sendMessage(tabs, controls::TCM_GETITEMCOUNT, 0, 0) == 0) {
        failure = "the tab control has no tabs";
    } else {
        return tabs;
    }
    return platform::kNullWindow;
}

// Taps the middle of the tab with that text; fails when the middle is not on the screen.
std::string tapTab(Drive& d, const Step& s) {
    std::string failure;
    const platform::WindowHandle tabs = shownTabs(d, failure);
    if (tabs == platform::kNullWindow)
        return failure;
    const auto count =
        static_cast<int>(platform::sendMessage(tabs, controls::TCM_GETITEMCOUNT, 0, 0));
    const std::u16string wanted = platform::draw::fromUtf8(s[1]);
    for (int i = 0; i < count; ++i) {
        controls::TabItem item;
        platform::sendMessage(tabs, controls::TCM_GETITEM, static_cast<std::uintptr_t>(i),
                              reinterpret_cast<std::intptr_t>(&item));
        if (item.text != wanted)
            continue;
        const Rect r = tabRect(tabs, i);
        const Point middle =
            ui::clientToScreen(tabs, Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        const auto screen = ui::screenSize();
        if (middle.x < 0 || middle.x >= screen.width || middle.y < 0 || middle.y >= screen.height)
            return "the tab \"" + s[1] + "\" is off the screen: no finger reaches it";
        d.kit.tap(middle);
        return {};
    }
    return "no tab \"" + s[1] + "\"";
}

std::string tapTabArrow(Drive& d, const Step& s) {
    std::string failure;
    const platform::WindowHandle tabs = shownTabs(d, failure);
    if (tabs == platform::kNullWindow)
        return failure;
    if (s[1] != "left" && s[1] != "right")
        return "tap-tab-arrow takes left or right";
    // The arrows are squares of the row's height at the right end of the row.
    const Rect row = tabRect(tabs, 0);
    const Rect client = ui::getClientRect(tabs);
    const int side = row.height();
    const int x = client.right - (s[1] == "right" ? side / 2 : side + side / 2);
    d.kit.tap(ui::clientToScreen(tabs, Point{x, (row.top + row.bottom) / 2}));
    return {};
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"tap-tab", "\"…\"", 1, 1, kRuns, tapTab,
     "taps the middle of the tab with that text of the shown tab control; fails when it lies off "
     "the screen, where no finger reaches it"},
    {"tap-tab-arrow", "left|right", 1, 1, kRuns, tapTabArrow,
     "taps an arrow of a tab row too long for its control"},
};

}  // namespace

VerbFamily tabVerbs() {
    return {"Tab rows", kVerbs};
}

}  // namespace uidrive
