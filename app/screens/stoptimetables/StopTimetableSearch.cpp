#include "app/screens/stoptimetables/StopTimetableSearch.h"

#include "resources/ResourceIds.h"

namespace pelorvant {

void StResultRelease::operator()(cStVysledek* result) const {
    if (api != nullptr && result != nullptr)
        api->api_stSearch_ReleaseMemory(result);
}

StopTimetableAnswer runStopTimetableSearch(const EngineApi& api, const StopTimetableQuery& query) {
    StopTimetableAnswer answer;
    cStVysledek* result = nullptr;
    std::int32_t engineStatus = 0;
    std::int32_t reserved = 0;
    const std::int32_t status = api.api_stSearch(
        query.set, query.fileIndex, query.lineText.data(),
        static_cast<std::int32_t>(query.lineText.size()), query.lineIndex, query.from,
        query.fromOccurrence, query.to, query.toOccurrence, query.day, query.week ? 1 : 0, &result,
        &engineStatus, &reserved, &answer.status, &answer.groupCount, &answer.routeStopCount,
        &answer.queryItemCount, &answer.directionListCount, &answer.lineCandidateCount);
    // The result is taken over before anything is looked at, so that no path leaks it.
    answer.result = StResultPtr(result, StResultRelease{&api});
    answer.engineStatus = status;
    if (status != ENGINE_OK)
        answer.result.reset();
    return answer;
}

std::uint32_t stopTimetableStatusText(std::int32_t status) {
    switch (status) {
        case -201:
            return kTextStopQueryFaulty;
        case -202:
            return kTextStopLineAmbiguous;
        case -203:
            return kTextStopObjectsFaulty;
        case -204:
            return kTextStopFromAmbiguous;
        case -205:
            return kTextStopDirectionAmbiguous;
        case -206:
            return kTextStopTimetableNotFound;
        default:
            return 0;
    }
}

}  // namespace pelorvant
