#pragma once
// A look at every text a device context draws, for tools that check a screen's layout: the
// piece drawn, the device pixels its glyphs take and the device clip it was drawn in. A piece
// that reaches past its clip shows cut off. Nothing is looked at while no probe is set.

#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"

#include <functional>
#include <string_view>

namespace platform::draw {

struct DrawnText {
    std::u16string_view text;
    Rect extent;  // device pixels of the target bitmap
    Rect clip;    // device pixels
    const Font* font = nullptr;
    int inkRight = 0;  // device x where the glyphs' ink ends (at most the advance's end)
};

using TextProbe = std::function<void(const DrawnText&)>;

// Sets the probe of the calling thread (an empty one removes it); returns the previous one.
TextProbe setTextProbe(TextProbe probe);

namespace detail {
const TextProbe& textProbe();
}

}  // namespace platform::draw
