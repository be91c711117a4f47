// The verbs that check that the screen is whole (LayoutCheck.h): once, after every step from
// now on, through the menus of the soft keys, and for a text drawn unshortened.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/LayoutCheck.h"
#include "tools/uidrive/MenuSweep.h"
#include "tools/uidrive/VerbFamilies.h"

#include "platform/draw/Utf.h"

namespace uidrive {

namespace {

std::string expectLayout(Drive& d, const Step&) {
    if (const std::string faults = layoutFaults(d.frameWindow()); !faults.empty())
        return "the screen is not whole:\n" + faults;
    return {};
}

std::string layoutSweep(Drive& d, const Step& s) {
    d.layoutSweep = s[1] == "on";
    return {};
}

std::string sweepMenuStep(Drive& d, const Step&) {
    return sweepMenu(d.kit, d.frameWindow());
}

std::string expectDrawn(Drive&, const Step& s) {
    // The text is drawn whole somewhere on the screen, not shortened.
    const std::u16string wanted = platform::draw::fromUtf8(s[1]);
    std::string seen;
    for (const std::u16string& text : drawnTexts()) {
        if (text == wanted)
            return {};
        if (text.find(wanted.substr(0, 3)) != std::u16string::npos)
            seen += " \"" + platform::draw::toUtf8(text) + "\"";
    }
    return "no text \"" + s[1] + "\" is drawn whole;" + (seen.empty() ? " nothing like it" : seen);
}

constexpr auto kAlone = Program::NotNeeded;
constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"expect-layout", "", 0, 0, kRuns, expectLayout,
     "the screen is whole: every shown window lies on the screen and inside its parent's client "
     "area (a parent with a scroll bar holds children beyond its visible part in the direction it "
     "scrolls), no popup covers the soft keys' bar, no two shown sibling windows overlap (a tab "
     "control's pages lie over it; a box's suggestions and their hint drop over the controls "
     "below, and nothing may lie over them), and no text's ink reaches more than a pixel past the "
     "right edge of the window that draws it unless it ends in \"…\" (an edit box, a list "
     "scrolled sideways and a tab row behind its arrows scroll their texts and are left out); the "
     "texts are caught as a repaint of every shown window from nothing draws them"},
    {"layout-sweep", "on|off", 1, 1, kRuns, layoutSweep,
     "from now on every step ends with `expect-layout`, and every message box is shown, checked "
     "the same way and taken away before the script's answer goes back"},
    {"expect-drawn", "\"…\"", 1, 1, kAlone, expectDrawn,
     "a repaint of the screen draws exactly that text as one piece: whole, not shortened with "
     "\"…\""},
    {"sweep-menu", "", 0, 0, kAlone, sweepMenuStep,
     "opens the menu of the soft keys and highlights each item in turn with the arrow keys, "
     "opening and closing every submenu, checking the layout at each; then closes it"},
};

}  // namespace

VerbFamily layoutVerbs() {
    return {"Whether the screen is whole", kVerbs};
}

}  // namespace uidrive
