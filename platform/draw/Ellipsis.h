#pragma once
// Text shortened to fit: the one rule for a text wider than its place on the screen is that
// it shows as much of its beginning as fits, followed by "…", so that a reader sees that
// something is left out and never takes a cut word for another one. DeviceContext::drawText
// shortens so every line it would cut at its rectangle's edge.

#include "platform/draw/Font.h"

#include <string>
#include <string_view>

namespace platform::draw {

inline constexpr char16_t kEllipsis = u'\u2026';

// The text whole when it is no wider than `width`; else its longest beginning that fits with
// "…" after it (the spaces before the "…" left out, a character pair never split). A width
// too narrow even for "…" gets "…" alone.
std::u16string fitWithEllipsis(const Font& font, std::u16string_view text, int width);

}  // namespace platform::draw
