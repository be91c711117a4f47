#pragma once
// The message in which a worker of the progress view reports its end (a search's, a load's, a
// download's) held back on its way to the interface thread. Without the hold the driver hands
// every pending message to the program after each step, so a script can never act in the moment
// after a worker finished and before the program heard of it, which a person may well hit.
#include "platform/core/Types.h"

#include <chrono>
#include <functional>
#include <string>

namespace uidrive {

// The end message of the next such worker ("search", "load", "download"; "gps": the GPS
// receiver giving up) is kept back: a sent one keeps its worker waiting, a posted one lets it
// finish. "" or what is wrong with the worker's name.
std::string holdEnd(const std::string& worker);

// Waits within patience until a worker's end is in the hold, while `pump` hands the program
// what else its workers tell it (a search reports its progress on the way).
std::string waitForHeldEnd(std::chrono::milliseconds patience, const std::function<void()>& pump);

// Clicks the first button of the frame with that text as a finger does, whether its view shows
// or not: the tap that the program handles before it heard of the held end, while it still
// takes the screen for the one shown when the tap came (the search form's "Najdi" after the
// form was left for the progress view). Fails while no end is held.
std::string clickButtonBeforeHeldEnd(platform::WindowHandle frame, const std::string& text);

// Lets a held message go to the program, as if it arrived just now, ahead of what was posted
// after it, and disarms the hold, so that no worker is left waiting.
void releaseEndHold();

}  // namespace uidrive
