#pragma once
// One connection search run: the searcher owns the parts of the run, each with a job of its
// own, and leads them through the minute loop.
//
// Its parts: the trips in the run's direction (RunTrips), the departures met at a stop
// (RunDepartures), the trip events and the labels filed on them with the pruning by the label
// dominance (RunEvents), the checks that a To stop can be reached (RunReach), the transfers
// from a stop and the boarding of their departures (RunTransfers), and the candidates found
// with the selection of the connections to show (RunSelection).
//
// Its own steps, a file each: set-up (RunSetUp), seeding at the From stops (RunSeeding), what
// labels do at the stops and on the trips of the minute buckets (RunLabels), candidate paths
// (RunPaths), the offer of a journey that reaches a To stop (RunOffer), the walk between the
// places (RunWalk), the minute loop (RunLoop) and the result (RunResult).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/data/EngineException.h"
#include "engine/data/LoadedTimetable.h"
#include "engine/data/SearchParameters.h"
#include "engine/data/TimetableCombination.h"
#include "engine/data/TimetableFile.h"
#include "engine/data/TimetableSet.h"
#include "engine/search/connections/CandidatePath.h"
#include "engine/search/connections/ConnectionSearch.h"
#include "engine/search/connections/RecordPool.h"
#include "engine/search/connections/RunCandidate.h"
#include "engine/search/connections/RunConstants.h"
#include "engine/search/connections/RunDepartures.h"
#include "engine/search/connections/RunEvents.h"
#include "engine/search/connections/RunLabels.h"
#include "engine/search/connections/RunPathStore.h"
#include "engine/search/connections/RunReach.h"
#include "engine/search/connections/RunSelection.h"
#include "engine/search/connections/RunTransfers.h"
#include "engine/search/connections/RunTrips.h"
#include "engine/search/connections/SearchRun.h"
#include "engine/search/results/SearchRequest.h"
#include "engine/search/results/SearchResult.h"
#include "platform/core/Types.h"

namespace trasovnik::searchrun {

using Bucket = SearchBucket;

class Searcher : private TripLocks {
public:
    Searcher(cHledani& searcher, cSestava& set, RunPages& pages, SearchScratch& scratch)
        : searcher_(searcher),
          combination_(set.combination()),
          params_(set.parameters()),
          counters_(scratch.counters),
          buckets_(scratch.buckets),
          fromIndex_(scratch.fromIndex),
          toIndex_(scratch.toIndex),
          indexedStops_(scratch.indexedStops),
          departures_(scratch.counters),
          events_(pages, scratch.counters, scratch.buckets, params_, trips_, *this),
          reach_(combination_, params_, scratch, departures_, trips_),
          selection_(combination_, scratch.counters),
          stopEntries_(pages),
          nodes_(pages),
          transfers_(combination_, params_, scratch.counters, departures_, events_, nodes_) {}

    RunOutcome run(const cZadaniHledani& request, bool nextOrPrevious, int currentMinute,
                   int currentDay, platform::WindowHandle window);

private:
    std::int32_t setUp(const cZadaniHledani& request, int currentMinute, int currentDay);
    std::int32_t mainLoop();
    // Whether, times aside, a journey of at most the request's transfers can ride from a From
    // stop to a To stop; when none can, the search has nothing to find.
    bool toReachable();
    // Whether a To stop can be reached in time by rides under the search's own rules, each
    // taken more loosely than the search takes it; when none can, the search has nothing to
    // find.
    bool toReachableInTime();
    bool advance(std::int32_t& b);
    void sendProgress(std::int32_t percent);
    void seed(std::int32_t b);
    // Whether seeding boards a departure `time` minutes after the start at From candidate
    // `fromIndex`: the traveller reaches the stop on foot by then and leaves the From place
    // within the standard window.
    bool seededAt(std::int32_t fromIndex, std::int32_t time) const;
    // Whether From entry k starts the search: its stop may be left from, and no earlier entry
    // names the same stop.
    bool seedsFrom(std::size_t k) const;
    void processBucket(std::int32_t b);
    void processStopEntry(StopEntry* e, std::int32_t time);
    void processTripEntry(TripEntry* e, std::int32_t time);
    void offer(const Label& l, const StopEntry& e, std::int32_t time);
    // Adds an accepted candidate to the found ones (unless an earlier one rides the same trips
    // and ranks no worse) and selects again.
    void admit(Candidate c);
    // Offers the walk from the From place to the To place when a walking link joins them.
    void offerWalk();
    BuiltConnection buildWalk(const Candidate& c, const cZadaniHledani& realRequest) const;
    std::unique_ptr<cVysledekHledani> buildResult(const cZadaniHledani& realRequest);
    BuiltConnection buildConnection(const Candidate& c);

    std::uint32_t& stopFlags(std::size_t tt, std::size_t stop) {
        return params_.record(tt).stopFlags.at(stop);
    }
    std::uint32_t stopFlagsOf(std::size_t tt, std::size_t stop) const {
        return params_.record(tt).stopFlags.at(stop);
    }
    int shiftOf(std::size_t tt, std::size_t stop) const {
        return combination_.timetable(tt).stops.groupValue(stop);
    }

    cHledani& searcher_;
    cJizdniRadySestavy& combination_;
    cParametryHledani& params_;
    SearchCounters& counters_;
    std::vector<Bucket>& buckets_;
    // Per timetable and stop: the position of the stop in the From (To) list, or -1.
    std::vector<std::vector<std::int32_t>>& fromIndex_;
    std::vector<std::vector<std::int32_t>>& toIndex_;
    std::vector<std::pair<std::size_t, std::uint16_t>>& indexedStops_;
    // The trips in the run's direction.
    RunTrips trips_;
    // The departures the run meets at a stop.
    RunDepartures departures_;
    // The trip events and the labels filed on them.
    RunEvents events_;
    // The checks that a To stop can be reached.
    RunReach reach_;
    // The candidates found and the connections selected of them.
    RunSelection selection_;
    RecordPool<StopEntry> stopEntries_;
    RecordPool<PathNode> nodes_;
    // The transfers from a stop where labels leave a trip, and the boarding of their
    // departures.
    RunTransfers transfers_;

    platform::WindowHandle window_ = platform::kNullWindow;
    cZadaniHledani work_;
    bool mirrored_ = false;
    bool nextOrPrevious_ = false;
    bool hasVia_ = false;
    bool jumped_ = false;
    bool firstFoundSent_ = false;
    bool switched_ = false;
    std::int32_t startMinute_ = 0;
    std::int32_t startDay_ = 0;
    std::int64_t base_ = 0;
    std::int32_t standardWindow_ = 0;
    std::int32_t maximumWindow_ = 0;
    std::int32_t endRel_ = 0;
    std::int32_t lastPercent_ = 0;
    std::int32_t progressStep_ = 1;
    std::int32_t nextProgress_ = 1;

    std::vector<const PathNode*> origins_;
    // The labels of the stop entry being processed, and those of them that change.
    std::vector<Label*> entryLabels_, changingLabels_;

    // The judging of a candidate's path, made on first use in the run.
    PathRules& rules();
    CandidatePath pathOf(const Candidate& c) const;
    void setPath(Candidate& c, const CandidatePath& path);
    bool tidy(Candidate& c);
    bool mayLeave(const Label& l, const StopEntry& e);
    bool lockedOnTrip(const Label& l, std::size_t tt, std::uint32_t trip,
                      std::size_t position) override;
    std::optional<PathRules> rules_;
};

}  // namespace trasovnik::searchrun
