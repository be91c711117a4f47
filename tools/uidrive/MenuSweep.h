#pragma once
// A walk through the menus of the soft keys that checks the layout of every screen on the way
// (see LayoutCheck.h): each menu is opened and each of its items highlighted in turn, every
// submenu opened and walked, as a person does with the arrow keys; then the menu is closed again.
#include "platform/core/Types.h"
#include "platform/testkit/UiTestKit.h"

#include <string>

namespace uidrive {

// "" when every screen on the way was whole; else the first that was not, or the menu that did
// not open or close.
std::string sweepMenu(platform::testkit::UiTestKit& kit, platform::WindowHandle frame);

}  // namespace uidrive
