// The verbs that look at what the screen shows: the view of the active tab, windows by their
// control id, texts, rich-text labels, colours, popups over the frame, and the tabs.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/IdNames.h"
#include "tools/uidrive/LabelLines.h"
#include "tools/uidrive/VerbFamilies.h"
#include "tools/uidrive/VisibleDump.h"
#include "tools/uidrive/WindowFind.h"

#include "app/program/tabs/TabFrame.h"

#include "platform/draw/Bitmap.h"
#include "platform/draw/Utf.h"
#include "platform/shell/MenuBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowTree.h"

#include <algorithm>
#include <cstdlib>

namespace uidrive {

namespace ui = platform::ui;
using platform::draw::fromUtf8;
using platform::draw::toUtf8;

namespace {

std::string expectView(Drive& d, const Step& s) {
    pelorvant::cTabPage* page = d.activePage();
    if (page == nullptr)
        return "no tab page";
    const auto view = viewId(s[1]);
    if (!view)
        return "no view named " + s[1];
    if (page->currentViewId != *view)
        return "the view is " + std::to_string(page->currentViewId);
    return {};
}

std::string expectOnScreen(Drive& d, const Step& s) {
    // Every shown window with the id lies whole on the screen and inside its parent's client
    // area; with a count, there are that many of them.
    const auto id = controlId(s[1]);
    if (!id)
        return "no control named " + s[1];
    std::vector<platform::WindowHandle> shown;
    collectVisible(d.frameWindow(), *id, shown);
    if (s.has(2) && static_cast<int>(shown.size()) != s.number(2)) {
        return std::to_string(shown.size()) + " shown windows with id " + s[1];
    }
    if (shown.empty())
        return "no visible window with id " + s[1];
    const auto size = ui::screenSize();
    const ui::Rect screen{0, 0, size.width, size.height};
    for (const platform::WindowHandle h : shown) {
        const ui::Rect r = ui::getWindowRect(h);
        const platform::WindowHandle parent = ui::getParent(h);
        const platform::draw::Point origin = ui::clientToScreen(parent, {0, 0});
        const ui::Rect client = ui::getClientRect(parent).offset(origin.x, origin.y);
        if (r.intersect(screen) != r || r.intersect(client) != r) {
            return "window with id " + s[1] + " at [" + std::to_string(r.left) + "," +
                   std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height()) + "] lies outside " + "the screen " +
                   std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " or its parent's client area";
        }
    }
    return {};
}

std::string expectText(Drive& d, const Step& s) {
    const std::string dump = dumpVisible(d.frameWindow());
    if (dump.find(s[1]) == std::string::npos)
        return "no visible text \"" + s[1] + "\" in\n" + dump;
    return {};
}

std::string expectNoText(Drive& d, const Step& s) {
    const std::string dump = dumpVisible(d.frameWindow());
    if (dump.find(s[1]) != std::string::npos)
        return "visible text \"" + s[1] + "\" in\n" + dump;
    return {};
}

// "expect-label" and "expect-no-label": whether a visible rich-text label holds the text (its
// markup tags left out).
std::string expectLabel(Drive& d, const Step& s, bool wanted) {
    std::vector<std::u16string> texts;
    collectLabelTexts(d.frameWindow(), texts);
    const bool found = std::ranges::any_of(texts, [&](const std::u16string& t) {
        return t.find(fromUtf8(s[1])) != std::u16string::npos;
    });
    if (found == wanted)
        return {};
    std::string shown;
    for (const std::u16string& t : texts)
        shown += "\n  \"" + toUtf8(t) + "\"";
    return std::string(found ? "a label holds" : "no label holds") + " \"" + s[1] + "\":" + shown;
}

std::string expectLabel(Drive& d, const Step& s) {
    return expectLabel(d, s, true);
}

std::string expectNoLabel(Drive& d, const Step& s) {
    return expectLabel(d, s, false);
}

std::string expectLabelLineWhole(Drive& d, const Step& s) {
    // A line of a visible label begins with the text, and its first character is drawn
    // whole: at the label's left edge or right of it.
    std::vector<DrawnLabelLine> lines;
    collectLabelLines(d.frameWindow(), lines);
    const std::u16string wanted = fromUtf8(s[1]);
    const auto found = std::ranges::find_if(
        lines, [&](const DrawnLabelLine& line) { return line.text.starts_with(wanted); });
    if (found == lines.end()) {
        std::string shown;
        for (const DrawnLabelLine& line : lines)
            shown += "\n  " + std::to_string(line.left) + ": \"" + toUtf8(line.text) + "\"";
        return "no label line begins with \"" + s[1] + "\":" + shown;
    }
    if (found->left < 0)
        return "the label line \"" + toUtf8(found->text) + "\" starts " +
               std::to_string(-found->left) + " pixels left of the label's edge";
    return {};
}

// "expect-window-colour" and "expect-window-no-colour": whether the first visible window with
// the id shows a pixel of the colour (RRGGBB).
std::string expectWindowColour(Drive& d, const Step& s, bool wanted) {
    std::string error;
    const platform::WindowHandle target = findNamedVisible(d.frameWindow(), s[1], error);
    if (target == platform::kNullWindow)
        return error;
    const unsigned long rgb = std::strtoul(s[2].c_str(), nullptr, 16);
    const auto colour =
        platform::draw::rgb(static_cast<std::uint8_t>(rgb >> 16),
                            static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
    d.kit.pump();
    const auto& shown = d.kit.screenshot();
    const ui::Rect area = ui::getWindowRect(target);
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shown.height()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shown.width()); ++x) {
            count += shown.pixel(x, y) == colour ? 1 : 0;
        }
    }
    if ((count > 0) != wanted)
        return "window " + s[1] + " shows " + std::to_string(count) + " pixels of " + s[2];
    return {};
}

std::string expectWindowColour(Drive& d, const Step& s) {
    return expectWindowColour(d, s, true);
}

std::string expectWindowNoColour(Drive& d, const Step& s) {
    return expectWindowColour(d, s, false);
}

std::string expectColour(Drive& d, const Step& s) {
    // Text in a colour: a few pixels of the area are that colour (glyph stems cover whole
    // pixels; their edges blend with the background).
    const std::string& hex = s[5];
    if (hex.size() != 7 || hex[0] != '#')
        return "a colour is written #RRGGBB";
    const unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
    const platform::draw::Color wanted =
        platform::draw::rgb(static_cast<std::uint8_t>(rgb >> 16),
                            static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
    d.kit.pump();
    const auto& shown = d.kit.screenshot();
    const platform::draw::Rect area =
        platform::draw::Rect::fromSize(s.number(1), s.number(2), s.number(3), s.number(4));
    int matching = 0;
    for (int y = std::max(0, area.top); y < std::min(shown.height(), area.bottom); ++y) {
        for (int x = std::max(0, area.left); x < std::min(shown.width(), area.right); ++x) {
            const platform::draw::Color c = shown.pixel(x, y);
            const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
            if (near(platform::draw::redOf(c), platform::draw::redOf(wanted)) &&
                near(platform::draw::greenOf(c), platform::draw::greenOf(wanted)) &&
                near(platform::draw::blueOf(c), platform::draw::blueOf(wanted))) {
                ++matching;
            }
        }
    }
    if (matching < 4)
        return "the area holds " + std::to_string(matching) + " pixels of " + hex;
    return {};
}

std::string expectNoPopup(Drive& d, const Step&) {
    // Nothing shown over the frame but its menu bar: no menu, calendar or dropped list.
    const platform::WindowHandle bar = platform::shell::findMenuBar(d.frameWindow());
    for (const platform::WindowHandle h : ui::getTopLevelWindows()) {
        if (h != d.frameWindow() && h != bar && ui::isWindowVisible(h))
            return "a window is shown over the frame: " + ui::getClassName(h) + " \"" +
                   toUtf8(ui::getWindowText(h)) + "\"";
    }
    return {};
}

std::string expectTabs(Drive& d, const Step& s) {
    const int tabs = d.program->frame() ? d.program->frame()->host().tabCount() : 0;
    if (tabs != s.number(1))
        return "there are " + std::to_string(tabs) + " tabs";
    return {};
}

std::string expectActiveTab(Drive& d, const Step& s) {
    const int active = d.program->frame() ? d.program->frame()->host().activeIndex : -1;
    if (active != s.number(1))
        return "tab " + std::to_string(active) + " is active";
    return {};
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"expect-view", "ID", 1, 1, kRuns, expectView,
     "the active tab shows that view; ID is a number or its name in `app/shell/ViewTable.h` "
     "without `kView` (`SearchForm`)"},
    {"expect-on-screen", "ID [N]", 1, 2, kRuns, expectOnScreen,
     "every shown window with that control id lies whole on the screen and inside its parent's "
     "client area (the tab headers `TabHeader`, the add button `TabAddButton`); with N, there "
     "are N of them"},
    {"expect-text", "\"…\"", 1, 1, kRuns, expectText, "the dump holds the text"},
    {"expect-no-text", "\"…\"", 1, 1, kRuns, expectNoText, "the dump does not hold the text"},
    {"expect-label", "\"…\"", 1, 1, kRuns, expectLabel,
     "a visible rich-text label (progress texts, listings, hints) holds the text, its markup tags "
     "left out (a line break reads as a new line)"},
    {"expect-no-label", "\"…\"", 1, 1, kRuns, expectNoLabel,
     "no visible rich-text label holds the text, its markup tags left out"},
    {"expect-label-line-whole", "\"…\"", 1, 1, kRuns, expectLabelLineWhole,
     "a line of a visible rich-text label begins with the text (markup tags left out) and is "
     "drawn from the label's left edge or right of it, so that its first character is whole (a "
     "style or height tag at the start of a line never moves its text left of the edge; the check "
     "catches a renderer that does)"},
    {"expect-window-colour", "ID RRGGBB", 2, 2, kRuns, expectWindowColour,
     "the first visible window with that control id shows at least one pixel of the colour "
     "(hexadecimal red, green, blue)"},
    {"expect-window-no-colour", "ID RRGGBB", 2, 2, kRuns, expectWindowNoColour,
     "the first visible window with that control id shows no pixel of the colour"},
    {"expect-colour", "X Y W H \"#RRGGBB\"", 5, 5, kRuns, expectColour,
     "the screen area holds a few pixels of that colour (text in a colour: its glyph stems)"},
    {"expect-no-popup", "", 0, 0, kRuns, expectNoPopup,
     "no window is shown over the frame but its menu bar: no menu, calendar or dropped list"},
    {"expect-tabs", "N", 1, 1, kRuns, expectTabs, "the number of tabs"},
    {"expect-active-tab", "N", 1, 1, kRuns, expectActiveTab, "the index of the active tab"},
};

}  // namespace

VerbFamily screenVerbs() {
    return {"What the screen shows", kVerbs};
}

}  // namespace uidrive
