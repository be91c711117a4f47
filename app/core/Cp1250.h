#pragma once
// The engine's text, Windows-1250 bytes with an explicit length, as the program converts and
// sorts it: the one code page of platform/text under the names the program uses.
#include "platform/text/Cp1250.h"

#include <cstdint>

namespace pelorvant {

using platform::text::collateCompare;
using platform::text::lowerText;
using platform::text::wideCharToCp1250;

// The UTF-16 character of a byte; the five bytes the code page leaves undefined give 0.
inline char16_t cp1250ToWideChar(std::uint8_t byte) {
    return platform::text::cp1250CharToWide(byte);
}
// The lower-case letter of an upper-case letter's byte; every other byte unchanged.
inline std::uint8_t cp1250Lower(std::uint8_t byte) {
    return platform::text::lowerByte(byte);
}
// The base letter of a byte with a diacritic mark (á to a, Ř to R, ß to B); every other byte
// unchanged.
inline std::uint8_t cp1250Strip(std::uint8_t byte) {
    return platform::text::stripByte(byte);
}
// Czech collation rank of a byte (equal for both cases of a letter).
inline std::uint8_t cp1250Rank(std::uint8_t byte) {
    return platform::text::rankByte(byte);
}

}  // namespace pelorvant
