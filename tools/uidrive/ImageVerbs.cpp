// The verbs on the screen as a whole: shots of it, its comparison with golden images, the dump
// of its windows, and whether everything on it is in the program's language.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/IdNames.h"
#include "tools/uidrive/VerbFamilies.h"
#include "tools/uidrive/VisibleDump.h"
#include "tools/uidrive/WindowFind.h"

#include "platform/draw/Bitmap.h"
#include "platform/testkit/ImageCompare.h"
#include "platform/ui/WindowTree.h"

namespace uidrive {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

std::string expectLanguage(Drive& d, const Step&) {
    return d.languageFaults();
}

std::string dump(Drive& d, const Step& s) {
    s.out << dumpVisible(d.frameWindow());
    return {};
}

std::string shot(Drive& d, const Step& s) {
    const fs::path file = d.options.shots.empty() ? fs::path(s[1]) : d.options.shots / s[1];
    d.kit.pump();
    if (!d.kit.saveScreenshot(file.string()))
        return "cannot write " + file.string();
    return d.repaintDifference(s[1]);
}

std::string golden(Drive& d, const Step& s) {
    if (d.options.goldens.empty())
        return "no --golden folder given";
    std::string report;
    const auto& shown = d.kit.screenshot();
    if (const std::string lost = d.repaintDifference(s[1]); !lost.empty())
        return lost;
    // "mask-window ID": a window whose content differs from run to run (a temporary path) is
    // painted over in grey, in the golden too.
    platform::draw::Bitmap screen(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            screen.setPixel(x, y, shown.pixel(x, y));
    }
    if (s.has(3) && s[2] == "mask-window") {
        std::string error;
        const platform::WindowHandle masked = findNamedVisible(d.frameWindow(), s[3], error);
        if (masked == platform::kNullWindow)
            return error;
        screen.fill(ui::getWindowRect(masked), platform::draw::rgb(128, 128, 128));
    }
    // Font rendering may differ a little between machines, so a few pixels may (one in 5000);
    // a share as large as a short word would let a changed word pass unseen.
    const int allowed = screen.width() * screen.height() / 5000;
    if (!platform::testkit::matchesGolden(screen, (d.options.goldens / s[1]).string(), 48, allowed,
                                          &report)) {
        return "the screen differs from " + s[1] + ": " + report;
    }
    return d.languageFaults();
}

constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"expect-language", "", 0, 0, kRuns, expectLanguage,
     "every text the controls, labels and choices show (all items of a choice), every menu item "
     "and soft key and every message box since the previous check (text and caption) is in the "
     "program's language: no \"???\" in either; in Czech (language 0) no Slovak word; in Slovak "
     "(language 1) only words of the Slovak string table and menus, of the timetable sources "
     "(`--sources`) of the data folder, or of the names of the installed and the offered files. "
     "Edit boxes (what the user typed) are left out. Every `golden` step and the end of every "
     "script check the same"},
    {"dump", "", 0, 0, kRuns, dump,
     "prints the visible windows (class, id, rectangle, text, list rows with checks, check boxes, "
     "a drop-down's selected item and \"dropped\" while its list is open, a tab control's current "
     "tab) and the menu bar (`[ok]` at its end while the Done button shows)"},
    {"shot", "FILE.png", 1, 1, kRuns, shot, "writes the screen (into `--shots`)"},
    {"golden", "FILE.png [mask-window ID]", 1, 3, kRuns, golden,
     "the screen matches the golden image in `--golden` (`TRASA_UPDATE_GOLDEN=1` writes it); a "
     "window whose text differs from run to run (a temporary folder's path) is painted grey in "
     "both"},
};

}  // namespace

VerbFamily imageVerbs() {
    return {"Shots, goldens, the dump and the language", kVerbs};
}

}  // namespace uidrive
