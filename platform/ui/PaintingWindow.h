#pragma once
// Which window is painting: the window whose WM_PAINT runs on this thread, for tools that
// look at what a window draws.

#include "platform/core/Types.h"

namespace platform::ui {

// The innermost window painting on this thread (its PaintContext is open); null outside any.
WindowHandle windowBeingPainted();

}  // namespace platform::ui
