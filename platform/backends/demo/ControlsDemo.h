#pragma once
// A demonstration screen with every system control and the menu bar, laid out from its
// window's size and the screen's resolution (in landscape the list and the tabs stand side by
// side): the golden-image tests show it on the headless backend, the demo program in SDL.

#include <cstdint>

#include "platform/core/Types.h"

namespace platform::demo {

// The ids of the demo's controls and menu commands: its own, chosen to look like a program's.
enum DemoId : std::uint32_t {
    kDemoFromLabel = 1,
    kDemoFromEdit = 2,
    kDemoSleeperCheck = 3,
    kDemoDepartureRadio = 4,
    kDemoArrivalRadio = 5,
    kDemoFindButton = 6,
    kDemoUpDown = 7,
    kDemoProgress = 8,
    kDemoKindCombo = 9,
    kDemoStopList = 10,
    kDemoScrollBar = 11,
    kDemoTabs = 12,
    kDemoTabPage = 13,
    kDemoCalendar = 2046,
    kDemoMenuPopup = 402,
    kDemoCommandFind = 32778,
    kDemoCommandOptions = 32779,
    kDemoCommandToday = 32780,
    kDemoCommandBack = 32786,
};

// Creates the screen as a full-screen top-level window (above the menu bar) with its bar; it
// lays its controls out again whenever it is resized.
WindowHandle createControlsDemo();
// A window holding only a month calendar showing 10 December 2026.
WindowHandle createCalendarDemo();

}  // namespace platform::demo
