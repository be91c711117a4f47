#pragma once
// The settings file that had grown too large to be saved: the engine kept it aside under
// another name and went on with what it could read of it. The user learns of it once: at the
// start in which that happened, or, when that start ended before it could tell (a question
// left unanswered, a kill), at the next one; the name told is kept in the settings, so later
// starts say nothing.
#include "app/core/EngineIni.h"
#include "app/core/SystemHooks.h"
#include "resources/ResourceIds.h"

#include <filesystem>

namespace pelorvant {

// The "setup" key that holds the name of the kept-aside file the user was told of.
inline constexpr std::u16string_view kSetAsideToldKey = u"setAsideTold";

// Shows text 12150 with the kept-aside file's name when the engine kept the settings file aside,
// or when the data folder holds a kept-aside settings file the user was not told of; nothing
// otherwise. Call once the language library is loaded, so the text is the user's.
void tellOfSettingsSetAside(const EngineIni& ini, const std::filesystem::path& dataFolder,
                            UserNotice& notice);

}  // namespace pelorvant
