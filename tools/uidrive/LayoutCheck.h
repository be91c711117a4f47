#pragma once
// Whether the shown screen is whole: every shown window lies on the screen and inside its
// parent's client area, no popup covers the soft keys' bar, no two shown sibling controls overlap,
// and no text is cut off at the right edge of the control that draws it unless it ends in "…" (the
// mark of a shortened text). The texts are caught as a repaint of every shown window from nothing
// draws them.
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace uidrive {

// The faults, one a line; empty when the screen is whole.
std::string layoutFaults(platform::WindowHandle frame);

// Every piece of text a repaint of every shown window from nothing draws, as drawn (a text
// shortened to fit ends in "…").
std::vector<std::u16string> drawnTexts();

}  // namespace uidrive
