#pragma once
// The steps of uidrive that walk through parts of the program and check the layout of every
// screen on the way (see LayoutCheck.h): "sweep-menu" opens the menu of the soft keys and
// highlights each of its items in turn, opening every submenu, as a person does with the
// arrow keys, then closes it again.
#include "platform/core/Types.h"
#include "platform/testkit/UiTestKit.h"

#include <optional>
#include <string>
#include <vector>

namespace uidrive {

// Empty when the step went well, the failure otherwise; nothing for any other step.
std::optional<std::string> sweepStep(platform::testkit::UiTestKit& kit,
                                     platform::WindowHandle frame,
                                     const std::vector<std::string>& words);

}  // namespace uidrive
