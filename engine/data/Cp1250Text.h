#pragma once
// Engine text: 8-bit Windows-1250 bytes with an explicit length and no terminator. The code
// page itself (conversions, Czech order) is the shared one of platform/text; this file adds the
// byte operations of the engine, which raise engine exceptions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Cp1250.h"

namespace trasovnik {

using platform::text::collateCompare;
using platform::text::collateCompareFolded;
using platform::text::collatePrefixCompare;
using platform::text::collatePrefixCompareFolded;
using platform::text::cp1250CharToWide;
using platform::text::cp1250ToUtf8;
using platform::text::cp1250ToWide;
using platform::text::foldByte;
using platform::text::kCp1250Lower;
using platform::text::kCp1250Rank;
using platform::text::kCp1250Strip;
using platform::text::kCp1250ToWide;
using platform::text::lowerByte;
using platform::text::lowercaseInPlace;
using platform::text::rankByte;
using platform::text::rankCompare;
using platform::text::stripByte;
using platform::text::wideCharToCp1250;
using platform::text::wideToCp1250;

// Three-way Czech compare (as collateCompare) over a[aStart, aStart + aLength) and
// b[bStart, bStart + bLength); a range that does not lie inside its text raises
// ENGINE_EXC_INDEX.
int collateCompare(std::string_view a, std::size_t aStart, std::size_t aLength, std::string_view b,
                   std::size_t bStart, std::size_t bLength);

// ---- Byte operations -------------------------------------------------------------------------

// Position of the first `b` at or after `from`, or -1 when there is none (also when `from` lies
// past the end).
std::ptrdiff_t findByte(std::string_view text, std::uint8_t b, std::size_t from = 0);
// Bytes [start, start + length) of `text`; a range outside the text raises ENGINE_EXC_INDEX.
std::string copyRange(std::string_view text, std::size_t start, std::size_t length);
// Removes leading spaces and tabs (the rest moves left); returns the new length.
std::size_t trimLeading(std::string& text);
std::size_t trimLeading(char* text, std::size_t length);
// Removes trailing spaces and tabs; returns the new length.
std::size_t trimTrailing(std::string& text);
std::size_t trimTrailing(const char* text, std::size_t length);
// The view without its leading and trailing spaces and tabs.
std::string_view trimmedBlanks(std::string_view text);
// Copies `text` into `dest` (room for `capacity` bytes) followed by a zero byte; raises
// ENGINE_EXC_INDEX when text and terminator do not fit. Returns the number of text bytes.
std::size_t copyWithTerminator(std::string_view text, char* dest, std::size_t capacity);

}  // namespace trasovnik
