// The verbs that look at what the menus offer: the items of the menu bar and of all its popups,
// and their check marks.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/VerbFamilies.h"
#include "tools/uidrive/VisibleDump.h"

#include <algorithm>

namespace uidrive {

namespace {

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += " \"" + item + "\"";
    return text;
}

// "expect-menu" and "expect-no-menu": whether an item has exactly the text.
std::string expectMenu(Drive& d, const Step& s, bool wanted) {
    const std::vector<std::string> items = menuItemTexts(d.frameWindow());
    const bool found = std::find(items.begin(), items.end(), s[1]) != items.end();
    if (found == wanted)
        return {};
    return std::string(found ? "menu item" : "no menu item") + " \"" + s[1] +
           "\" in:" + listed(items);
}

std::string expectMenu(Drive& d, const Step& s) {
    return expectMenu(d, s, true);
}

std::string expectNoMenu(Drive& d, const Step& s) {
    return expectMenu(d, s, false);
}

// "expect-checked" and "expect-unchecked": whether an item with the text, which there must be,
// carries a check mark.
std::string expectChecked(Drive& d, const Step& s, bool wanted) {
    const std::vector<std::string> items = checkedMenuItemTexts(d.frameWindow());
    const bool found = std::find(items.begin(), items.end(), s[1]) != items.end();
    if (std::ranges::count(menuItemTexts(d.frameWindow()), s[1]) == 0)
        return "no menu item \"" + s[1] + "\"";
    if (found == wanted)
        return {};
    return std::string(found ? "menu item" : "no menu item") + " \"" + s[1] +
           "\"; checked are:" + listed(items);
}

std::string expectChecked(Drive& d, const Step& s) {
    return expectChecked(d, s, true);
}

std::string expectUnchecked(Drive& d, const Step& s) {
    return expectChecked(d, s, false);
}

std::string expectMenuOnce(Drive& d, const Step& s) {
    const auto times = std::ranges::count(menuItemTexts(d.frameWindow()), s[1]);
    if (times != 1)
        return "the menu holds \"" + s[1] + "\" " + std::to_string(times) + " times";
    return {};
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"expect-menu", "\"…\"", 1, 1, kRuns, expectMenu,
     "the menu bar or one of its popups has an item with exactly that text"},
    {"expect-no-menu", "\"…\"", 1, 1, kRuns, expectNoMenu,
     "neither the menu bar nor any of its popups has an item with exactly that text"},
    {"expect-menu-once", "\"…\"", 1, 1, kRuns, expectMenuOnce,
     "the menu bar and its popups hold exactly one item with that text"},
    {"expect-checked", "\"…\"", 1, 1, kRuns, expectChecked,
     "a menu item with exactly that text carries a check mark"},
    {"expect-unchecked", "\"…\"", 1, 1, kRuns, expectUnchecked,
     "a menu item with exactly that text does not carry a check mark"},
};

}  // namespace

VerbFamily menuVerbs() {
    return {"What the menus offer", kVerbs};
}

}  // namespace uidrive
