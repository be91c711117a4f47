#pragma once
// Windows of the driven program found as the steps look for them: by control id among the
// shown ones, and the texts of its rich-text labels and choices as a person reads them.
#include "platform/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uidrive {

// The first visible window of the tree with the control id.
platform::WindowHandle findVisible(platform::WindowHandle root, std::uintptr_t id);

// The first visible window with the control a step names by name or number; the null window,
// with what went wrong in `error`, when the word names no control or none of it is shown.
platform::WindowHandle findNamedVisible(platform::WindowHandle root, const std::string& word,
                                        std::string& error);

// Every shown window of the tree with the control id, in tree order.
void collectVisible(platform::WindowHandle root, std::uintptr_t id,
                    std::vector<platform::WindowHandle>& out);

// The texts of the visible rich-text labels below the window, without their markup tags (a
// line break reads as a new line).
void collectLabelTexts(platform::WindowHandle window, std::vector<std::u16string>& texts);

// The items of the visible choices of the tree (a keypad's choice shows one at a time).
void collectChoiceTexts(platform::WindowHandle window, std::vector<std::u16string>& texts);

}  // namespace uidrive
