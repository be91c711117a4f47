#include "app/screens/stoptimetables/StopTimetableFailure.h"

#include "app/core/EngineBinding.h"
#include "app/shell/FatalError.h"

#include "platform/resources/StringTable.h"
#include "platform/shell/MessageBox.h"
#include "resources/ResourceIds.h"

namespace pelorvant {

bool endOnEngineFailure(std::int32_t engineStatus) {
    if (engineStatus == ENGINE_OK)
        return false;
    using platform::resources::loadResString;
    platform::shell::messageBox(
        mainFrameWindow(),
        loadResString(engineStatus == ENGINE_OUT_OF_MEMORY ? kTextOutOfMemory : kTextUnexpected),
        loadResString(kTextError), platform::shell::MB_OK | platform::shell::MB_ICONERROR);
    terminateProgram();
    return true;
}

}  // namespace pelorvant
