#include "engine/data/Cp1250Text.h"

#include <cstring>

#include "engine/data/EngineException.h"

namespace trasovnik {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void requireRange(std::string_view text, std::size_t start, std::size_t length) {
    if (start > text.size() || length > text.size() - start) {
        raiseEngine(ENGINE_EXC_INDEX);
    }
}

}  // namespace

int collateCompare(std::string_view a, std::size_t aStart, std::size_t aLength, std::string_view b,
                   std::size_t bStart, std::size_t bLength) {
    requireRange(a, aStart, aLength);
    requireRange(b, bStart, bLength);
    return collateCompare(a.substr(aStart, aLength), b.substr(bStart, bLength));
}

std::ptrdiff_t findByte(std::string_view text, std::uint8_t b, std::size_t from) {
    if (from >= text.size()) {
        return -1;
    }
    const std::size_t pos = text.find(static_cast<char>(b), from);
    return pos == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

std::string copyRange(std::string_view text, std::size_t start, std::size_t length) {
    requireRange(text, start, length);
    return std::string(text.substr(start, length));
}

std::size_t trimLeading(std::string& text) {
    text.resize(trimLeading(text.data(), text.size()));
    return text.size();
}

std::size_t trimLeading(char* text, std::size_t length) {
    std::size_t skip = 0;
    while (skip < length && isBlank(text[skip])) {
        ++skip;
    }
    if (skip > 0) {
        std::memmove(text, text + skip, length - skip);
    }
    return length - skip;
}

std::size_t trimTrailing(std::string& text) {
    text.resize(trimTrailing(text.data(), text.size()));
    return text.size();
}

std::size_t trimTrailing(const char* text, std::size_t length) {
    while (length > 0 && isBlank(text[length - 1])) {
        --length;
    }
    return length;
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t copyWithTerminator(std::string_view text, char* dest, std::size_t capacity) {
    if (capacity == 0 || text.size() > capacity - 1) {
        raiseEngine(ENGINE_EXC_INDEX);
    }
    if (!text.empty()) {
        std::memcpy(dest, text.data(), text.size());
    }
    dest[text.size()] = '\0';
    return text.size();
}

}  // namespace trasovnik
