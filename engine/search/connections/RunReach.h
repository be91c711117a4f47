#pragma once
// The checks before a search run's minute loop that a To stop can be reached at all, and in
// time: when none can, the search would find nothing however long it ran, and the loop is not
// run. Each takes the search's own rules more loosely than the search takes them (RunReach,
// RunReachInTime). What they mark is kept in the searcher's scratch, over every stop.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/data/SearchParameters.h"
#include "engine/data/TimetableCombination.h"
#include "engine/data/TimetableFile.h"
#include "engine/search/connections/RunDepartures.h"
#include "engine/search/connections/RunTrips.h"
#include "engine/search/connections/SearchRun.h"
#include "engine/search/connections/TripPatterns.h"

namespace trasovnik::searchrun {

class RunReach {
public:
    // A stop of a timetable.
    using Stop = std::pair<std::size_t, std::uint16_t>;
    // Per timetable and stop: its place in the To list, or -1.
    using PlaceIndex = std::vector<std::vector<std::int32_t>>;
    // A stop where a first trip may be boarded, from minute `from` to before `limit` (relative
    // to the run's start).
    struct Start {
        std::size_t tt;
        std::uint16_t stop;
        std::int32_t from, limit;
    };

    RunReach(const cJizdniRadySestavy& combination, const cParametryHledani& params,
             SearchScratch& scratch, RunDepartures& departures, const RunTrips& trips)
        : combination_(combination),
          params_(params),
          scratch_(scratch),
          departures_(departures),
          trips_(trips) {}

    // Whether, times aside, a journey of at most `maxTransfers` transfers can ride from one of
    // the stops `first` to a To stop: one of `last`, which `to` indexes.
    bool anyRide(const std::vector<Stop>& first, const std::vector<Stop>& last,
                 const PlaceIndex& to, std::uint32_t maxTransfers);
    // Whether a To stop can be reached before minute `end` by rides under the search's own
    // rules, each taken more loosely than the search takes it, boarding the first trip at one
    // of `starts`.
    bool inTime(std::vector<Start> starts, const PlaceIndex& to, std::uint32_t maxTransfers,
                std::int32_t end);

private:
    // The rides from the stops `first`, at most `rides` of them: true when one reaches a To
    // stop. Marks, in the searcher's scratch, the stops where a next ride may be boarded (also
    // after the last ride, with `boardAfterLast`).
    bool ridesFrom(const std::vector<Stop>& first, const PlaceIndex& to, std::uint32_t rides,
                   bool boardAfterLast, const std::vector<const TripPatterns*>& patterns);
    // The rides back to the To stops `last` of a set of one file, at most `rides` of them:
    // true when one boards at a stop that ridesFrom marked.
    bool ridesBackTo(const std::vector<Stop>& last, std::uint32_t rides,
                     const TripPatterns& patterns);

    const cJizdniRadySestavy& combination_;
    const cParametryHledani& params_;
    SearchScratch& scratch_;
    RunDepartures& departures_;
    const RunTrips& trips_;
};

}  // namespace trasovnik::searchrun
