#pragma once
// Ends start-up: carries the string-table text that start-up shows as a fatal error before the
// program ends.
#include "resources/ResourceIds.h"

#include <cstdint>
#include <stdexcept>

namespace pelorvant {

class ExceptionExit : public std::runtime_error {
public:
    explicit ExceptionExit(std::uint32_t textId)
        : std::runtime_error("start-up cannot continue"), textId_(textId) {}
    std::uint32_t textId() const { return textId_; }

private:
    std::uint32_t textId_;
};

}  // namespace pelorvant
