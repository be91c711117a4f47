#include "platform/draw/Ellipsis.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::draw {
namespace {

// Synthetic text 10 pixels high: every character is exactly 5 pixels wide, "…" too.
const Font& fixedFont() {
    static const Font font{[] {
        setTextMetricMode(TextMetricMode::Synthetic);
        return FontSpec{"Verdana", 10, 400};
    }()};
    setTextMetricMode(TextMetricMode::Real);
    return font;
}

TEST(Ellipsis, KeepsAsMuchAsFitsWithTheMark) {
    struct Case {
        const char* name;
        std::u16string text;
        int width;
        std::u16string shown;
    };
    const Case cases[] = {
        {"fits whole", u"Odchod", 30, u"Odchod"},
        {"one pixel short", u"Odchod", 29, u"Odch\u2026"},
        {"a long item", u"Aktualizovať všetky cestovné poriadky ČR", 100,
         u"Aktualizovať všetky\u2026"},
        {"no space before the mark", u"Nové Město", 30, u"Nové\u2026"},
        {"only the mark fits", u"Odchod", 7, u"\u2026"},
        {"not even the mark fits", u"Odchod", 2, u"\u2026"},
        {"an empty text", u"", 0, u""},
        // Synthetic widths count a pair as one character.
        {"a pair is never split", u"ab\U0001F68Ccd", 15, u"ab\u2026"},
        {"a pair kept whole", u"ab\U0001F68Ccd", 20, u"ab\U0001F68C\u2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitWithEllipsis(fixedFont(), c.text, c.width), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace platform::draw
