#include "engine/search/connections/FileSearchTables.h"

#include <memory>
#include <mutex>

#include "engine/data/EngineException.h"
#include "engine/data/LoadedTimetable.h"

namespace trasovnik {

FileSearchTables::FileSearchTables(const cJizdniRad& file)
    : FileSearchTables(file, StopDepartureIndex::passagesInCompilerOrder(file)) {}

FileSearchTables::FileSearchTables(const cJizdniRad& file, bool compilerOrder)
    : forward_(file, false, compilerOrder), mirrored_(file, true, compilerOrder), patterns_(file) {}

const FileSearchTables& searchTablesOf(LoadedTimetable& loaded) {
    if (!loaded.file) {
        raiseEngine(ENGINE_EXC_BAD_ARGUMENT);
    }
    const std::lock_guard<std::mutex> lock(loaded.attachmentMutex);
    if (!loaded.searchTables) {
        loaded.searchTables = std::make_unique<FileSearchTables>(*loaded.file);
    }
    return static_cast<const FileSearchTables&>(*loaded.searchTables);
}

}  // namespace trasovnik
