#include "tools/uidrive/LayoutCheck.h"

#include "app/shell/TextBoxList.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/TabControl.h"
#include "platform/core/MessageLoop.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/TextProbe.h"
#include "platform/draw/Utf.h"
#include "platform/shell/MenuBar.h"
#include "platform/ui/PaintingWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTree.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace uidrive {

namespace ui = platform::ui;
namespace draw = platform::draw;
using platform::WindowHandle;

namespace {

std::string rectText(const draw::Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + "]";
}

std::string describe(WindowHandle h) {
    return ui::getClassName(h) + " id=" + std::to_string(ui::getDlgCtrlId(h)) + " " +
           rectText(ui::getWindowRect(h)) + " \"" + draw::toUtf8(ui::getWindowText(h)) + "\"";
}

bool shown(WindowHandle h) {
    return (ui::getStyle(h) & ui::WS_VISIBLE) != 0;
}

draw::Rect clientOnScreen(WindowHandle h) {
    const draw::Point origin = ui::clientToScreen(h, {0, 0});
    return ui::getClientRect(h).offset(origin.x, origin.y);
}

bool inside(const draw::Rect& inner, const draw::Rect& outer) {
    return inner.intersect(outer) == inner;
}

bool isClass(WindowHandle h, std::string_view name) {
    return ui::getClassName(h) == name;
}

// Whether the window scrolls its content up and down / sideways: it has a scroll bar of its
// own, as a style or as a child (shown or not: a page shows its bar only while it needs it).
bool scrolls(WindowHandle h, bool sideways) {
    if (ui::getStyle(h) & (sideways ? ui::WS_HSCROLL : ui::WS_VSCROLL))
        return true;
    for (WindowHandle c : ui::getChildren(h)) {
        if (!isClass(c, platform::controls::kScrollBarClass))
            continue;
        const draw::Rect r = ui::getWindowRect(c);
        if ((r.width() > r.height()) == sideways)
            return true;
    }
    return false;
}

// A tab row longer than its control scrolls sideways behind its arrows.
bool tabRowScrolls(WindowHandle h) {
    const auto count = platform::sendMessage(h, platform::controls::TCM_GETITEMCOUNT, 0, 0);
    if (count <= 0)
        return false;
    draw::Rect last;
    platform::sendMessage(h, platform::controls::TCM_GETITEMRECT,
                          static_cast<std::uintptr_t>(count - 1),
                          reinterpret_cast<std::intptr_t>(&last));
    draw::Rect first;
    platform::sendMessage(h, platform::controls::TCM_GETITEMRECT, 0,
                          reinterpret_cast<std::intptr_t>(&first));
    return first.left < 0 || last.right > ui::getClientRect(h).right;
}

// Whether a text cut at the window's edge may be content scrolled out of view.
bool scrolledSideways(WindowHandle h) {
    if (isClass(h, platform::controls::kTabControlClass))
        return tabRowScrolls(h);
    if (!scrolls(h, true))
        return false;
    // Only while the bar shows: the content is wider than the window.
    for (WindowHandle c : ui::getChildren(h)) {
        const draw::Rect r = ui::getWindowRect(c);
        if (isClass(c, platform::controls::kScrollBarClass) && r.width() > r.height() && shown(c))
            return true;
    }
    return (ui::getStyle(h) & ui::WS_HSCROLL) != 0;
}

// The windows that drop over the page's other controls while they show: a text box's
// suggestions and their hint.
bool floats(WindowHandle h) {
    const std::uintptr_t id = ui::getDlgCtrlId(h);
    return id == pelorvant::kTextBoxListId || id == pelorvant::kTextBoxHintId;
}

// A tab control's pages lie over its own area.
bool pageOfTabs(WindowHandle a, WindowHandle b) {
    const auto within = [](WindowHandle tabs, WindowHandle page) {
        return isClass(tabs, platform::controls::kTabControlClass) &&
               inside(ui::getWindowRect(page), ui::getWindowRect(tabs));
    };
    return within(a, b) || within(b, a);
}

void checkWindows(WindowHandle h, std::string& out) {
    const draw::Rect rect = ui::getWindowRect(h);
    const bool child = (ui::getStyle(h) & ui::WS_CHILD) != 0;
    if (child) {
        const WindowHandle parent = ui::getParent(h);
        // A parent that scrolls holds children above and below (or beside) its visible part.
        draw::Rect area = clientOnScreen(parent);
        if (scrolls(parent, false)) {
            area.top = rect.top;
            area.bottom = rect.bottom;
        }
        if (scrolls(parent, true)) {
            area.left = rect.left;
            area.right = rect.right;
        }
        if (!rect.empty() && !inside(rect, area))
            out += "  " + describe(h) + " lies outside its parent " + describe(parent) + "\n";
    } else {
        const draw::Size size = ui::screenSize();
        if (!inside(rect, draw::Rect{0, 0, size.width, size.height}))
            out += "  " + describe(h) + " lies outside the screen\n";
    }
    std::vector<WindowHandle> children;
    for (WindowHandle c : ui::getChildren(h)) {
        if (shown(c) && (ui::getStyle(c) & ui::WS_CHILD) && !ui::getWindowRect(c).empty())
            children.push_back(c);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            // Children come topmost first: children[i] lies over children[j].
            const draw::Rect common =
                ui::getWindowRect(children[i]).intersect(ui::getWindowRect(children[j]));
            if (common.empty() || pageOfTabs(children[i], children[j]) || floats(children[i]))
                continue;
            if (floats(children[j]))
                out += "  " + describe(children[i]) + " lies over " + describe(children[j]) +
                       " at " + rectText(common) + "\n";
            else
                out += "  " + describe(children[i]) + " and " + describe(children[j]) +
                       " overlap at " + rectText(common) + "\n";
        }
    }
    for (WindowHandle c : children)
        checkWindows(c, out);
}

struct CutText {
    WindowHandle window;
    std::u16string text;
    int right;
    draw::Rect clip;
};

bool endsShortened(std::u16string_view text) {
    return !text.empty() && text.back() == u'\u2026';
}

}  // namespace

std::string layoutFaults(WindowHandle frame) {
    std::string out;
    for (WindowHandle top : ui::getTopLevelWindows()) {
        if (shown(top))
            checkWindows(top, out);
    }
    // The soft keys stay in sight under whatever opens over the program.
    const WindowHandle bar = platform::shell::findMenuBar(frame);
    if (bar != platform::kNullWindow && shown(bar)) {
        for (WindowHandle top : ui::getTopLevelWindows()) {
            if (top == bar || top == frame || !shown(top))
                continue;
            const draw::Rect common = ui::getWindowRect(top).intersect(ui::getWindowRect(bar));
            if (!common.empty())
                out += "  " + describe(top) + " covers the soft keys at " + rectText(common) + "\n";
        }
    }
    // The texts as a repaint from nothing draws them; what an edit box shows is the user's and
    // scrolls within the box.
    std::vector<CutText> cut;
    const draw::TextProbe outer = draw::setTextProbe([&cut](const draw::DrawnText& drawn) {
        std::u16string_view text = drawn.text;
        while (!text.empty() && text.back() == u' ')
            text.remove_suffix(1);
        if (text.empty() || endsShortened(text))
            return;
        const WindowHandle window = ui::windowBeingPainted();
        if (window == platform::kNullWindow || isClass(window, platform::controls::kEditClass) ||
            scrolledSideways(window))
            return;
        // The ink decides: a glyph's room after its ink may pass the edge unseen.
        const int width =
            drawn.font != nullptr ? drawn.font->measure(text).width : drawn.extent.width();
        const int right = std::min(drawn.extent.left + width, drawn.inkRight);
        // Seen at all (rows scrolled out of a list are not), and reaching past its clip.
        const bool seen = drawn.extent.top < drawn.clip.bottom &&
                          drawn.extent.bottom > drawn.clip.top &&
                          drawn.extent.left < drawn.clip.right;
        // A glyph's last column of smoothing may fall off the edge unseen.
        if (seen && right > drawn.clip.right + 1)
            cut.push_back({window, std::u16string(text), right, drawn.clip});
    });
    draw::Bitmap repainted;
    ui::composeRepaintedScreen(repainted);
    draw::setTextProbe(outer);
    std::set<std::tuple<WindowHandle, std::u16string>> told;
    for (const CutText& c : cut) {
        if (!told.insert({c.window, c.text}).second)
            continue;
        out += "  \"" + draw::toUtf8(c.text) + "\" is cut off at the right edge of " +
               describe(c.window) + " (" + std::to_string(c.right - c.clip.right) +
               " pixels past its clip)\n";
    }
    return out;
}

std::vector<std::u16string> drawnTexts() {
    std::vector<std::u16string> texts;
    const draw::TextProbe outer = draw::setTextProbe(
        [&texts](const draw::DrawnText& drawn) { texts.emplace_back(drawn.text); });
    draw::Bitmap repainted;
    ui::composeRepaintedScreen(repainted);
    draw::setTextProbe(outer);
    return texts;
}

}  // namespace uidrive
