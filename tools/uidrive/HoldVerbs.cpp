// The verbs that hold the program's workers on their way: a search held at the engine until the
// program cancels it (SearchHold.h), and the message of a worker's end held before the program
// hears of it (EndHold.h).
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/EndHold.h"
#include "tools/uidrive/SearchHold.h"
#include "tools/uidrive/VerbFamilies.h"

namespace uidrive {

namespace {

std::string holdSearch(Drive&, const Step&) {
    // The next search waits at the engine until the program cancels it.
    searchhold::arm();
    return {};
}

std::string expectSearchHeld(Drive&, const Step&) {
    if (!searchhold::waitUntilHeld(kWorkerPatience))
        return "no search reached the hold";
    return {};
}

std::string holdEndStep(Drive&, const Step& s) {
    return holdEnd(s[1]);
}

std::string expectEndHeld(Drive& d, const Step&) {
    return waitForHeldEnd(kWorkerPatience, [&d] { d.kit.pump(); });
}

std::string releaseEnd(Drive&, const Step&) {
    releaseEndHold();
    return {};
}

std::string clickButton(Drive& d, const Step& s) {
    return clickButtonBeforeHeldEnd(d.frameWindow(), s[1]);
}

constexpr auto kAlone = Program::NotNeeded;
constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"hold-search", "", 0, 0, kRuns, holdSearch,
     "the next connection search waits at the engine until the program cancels it (\"Storno\" of "
     "the progress view), then ends as a cancelled search; a search on the sample would end "
     "before any cancel could arrive"},
    {"expect-search-held", "", 0, 0, kRuns, expectSearchHeld,
     "a search is waiting in that hold (waits for it to get there, without pumping the program)"},
    {"hold-end", "search|load|download|gps", 1, 1, kAlone, holdEndStep,
     "the message in which the next search, set load or download reports its end (`gps`: in "
     "which the GPS receiver says it gave up) is kept back on its way to the program (the driver "
     "hands the program every pending message after each step, so without it no step comes "
     "between a worker's end and the program hearing of it): a posted end waits outside the "
     "queue while the worker finishes; a sent one keeps its worker waiting for the answer, which "
     "nothing gives before `release-end` (the program stands as one that has not looked at its "
     "messages since)"},
    {"expect-end-held", "", 0, 0, kAlone, expectEndHeld,
     "a worker's end is in that hold (waits for it to get there, handing the program what else "
     "the worker tells it meanwhile)"},
    {"release-end", "", 0, 0, kAlone, releaseEnd,
     "the held end goes to the program as if it came just now, ahead of the messages posted "
     "after it (the driver lets it go at its end too)"},
    {"click-button", "\"…\"", 1, 1, kAlone, clickButton,
     "clicks the first button with that text as a finger does, whether its view shows or not: "
     "with `hold-end`, the tap on a view that the program handles before it heard of a worker's "
     "end, though the view was left for the progress view already (the search form's \"Najdi\" "
     "while the last search's end is on its way); fails while no end is held"},
};

}  // namespace

VerbFamily holdVerbs() {
    return {"Searches and workers' ends held on their way", kVerbs};
}

}  // namespace uidrive
