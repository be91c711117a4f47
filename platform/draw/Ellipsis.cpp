#include "platform/draw/Ellipsis.h"

#include <vector>

namespace platform::draw {
namespace {

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

std::u16string shortened(std::u16string_view text, std::size_t keep) {
    while (keep > 0 && (text[keep - 1] == u' ' || text[keep - 1] == u'\t'))
        --keep;
    std::u16string out(text.substr(0, keep));
    out += kEllipsis;
    return out;
}

}  // namespace

std::u16string fitWithEllipsis(const Font& font, std::u16string_view text, int width) {
    if (text.empty() || font.measure(text).width <= width)
        return std::u16string(text);
    // Where the text may be cut: between characters, never inside a pair.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isLowSurrogate(text[i]))
            cuts.push_back(i);
    }
    // The width grows with the beginning kept: the longest that fits is found by halving.
    std::size_t low = 0;  // cuts[low] fits (the empty beginning is taken to)
    std::size_t high = cuts.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (font.measure(shortened(text, cuts[middle])).width <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return shortened(text, cuts[low]);
}

}  // namespace platform::draw
