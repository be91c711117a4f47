#include "platform/draw/TextProbe.h"

#include <utility>

namespace platform::draw {
namespace {

TextProbe& current() {
    thread_local TextProbe probe;
    return probe;
}

}  // namespace

TextProbe setTextProbe(TextProbe probe) {
    return std::exchange(current(), std::move(probe));
}

namespace detail {
const TextProbe& textProbe() {
    return current();
}
}  // namespace detail

}  // namespace platform::draw
