#pragma once
// The Back key as the main frame hands it on: what is open on top of the screen closes (a
// dropped list, the calendar, the favourites drop-down), an edit takes it back a character,
// and otherwise the view goes back one screen as its "Zpět" soft key does.

#include "platform/core/Types.h"

namespace pelorvant {

// Offers the key to the focus and then to each of its parents below `frame` (as WM_HOTKEY,
// wParam and lParam 0; from a popup on to its owner) until one takes it (answers non-zero);
// true when one did.
bool deliverBackKey(platform::WindowHandle focus, platform::WindowHandle frame);

}  // namespace pelorvant
