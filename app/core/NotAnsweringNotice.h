#pragma once
// A later start that finds the running instance holding its claim without answering (stopped,
// or hung) ends. Users start the program from a menu and see no terminal, so it says why in a
// box, in the language the settings give. The settings are read from their file as text: the
// engine and its store belong to the running instance, and this start changes nothing.
#include "app/core/SystemHooks.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <filesystem>

namespace pelorvant {

// The settings file in the data folder.
inline constexpr const char* kSettingsFileName = "nastaveni.ini";

// The language of the settings file ("setup", "language"), within the known languages; 0
// (Czech) when the file or the key is missing.
std::int32_t settingsLanguage(const std::filesystem::path& settingsFile);

// Loads the language library of the settings in the data folder and shows text 12408.
void tellInstanceNotAnswering(const std::filesystem::path& programFolder,
                              const std::filesystem::path& dataFolder, UserNotice& notice);

}  // namespace pelorvant
