#pragma once
// The transfers of a search run and the boarding of their departures: from a stop where labels
// leave a trip, the departures reached there, over walking links and over links to other
// timetables, are gathered once for the stop entry and boarded by new labels filed on their
// departures' events (RunTransfers, RunBoarding).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/data/SearchParameters.h"
#include "engine/data/TimetableCombination.h"
#include "engine/data/TimetableFile.h"
#include "engine/search/connections/RecordPool.h"
#include "engine/search/connections/RunBoarder.h"
#include "engine/search/connections/RunDeparture.h"
#include "engine/search/connections/RunDepartures.h"
#include "engine/search/connections/RunEvents.h"
#include "engine/search/connections/RunLabels.h"
#include "engine/search/connections/RunPathStore.h"
#include "engine/search/connections/SearchCounters.h"

namespace trasovnik::searchrun {

class RunTransfers {
public:
    RunTransfers(const cJizdniRadySestavy& combination, const cParametryHledani& params,
                 SearchCounters& counters, RunDepartures& departures, RunEvents& events,
                 RecordPool<PathNode>& nodes)
        : combination_(combination),
          params_(params),
          counters_(counters),
          departures_(departures),
          events_(events),
          nodes_(nodes) {}

    // The changes at the stop of entry `e` of the labels `changing` (of that entry, in its
    // order) that arrived at `time`; leaving the trip at a via stop (`atVia`) meets the via
    // condition.
    void changesFrom(const std::vector<Label*>& changing, const StopEntry& e, std::int32_t time,
                     bool atVia);

private:
    // What boarding did, for the run's counters.
    struct BoardingTally {
        std::uint64_t boarded = 0, droppedAtOnce = 0, made = 0;
    };
    struct TransferTarget {
        std::size_t tt;
        std::uint16_t stop;
        std::uint8_t walk;         // minutes walked to the stop of the departures
        std::uint32_t begin, end;  // range of transferDepartures_, or of departures_.gathered()
        bool gathered;             // ... when gathered departures serve as they are
    };
    struct TransferKey {
        std::int32_t tripDay;
        std::uint32_t trip;
        std::int32_t time;
        std::uint16_t stop;
        std::uint8_t tt;
        bool operator==(const TransferKey&) const = default;
    };

    // The labels `bases` (as they leave trip of timetable `tt` at `time`) board the
    // departures of the transfer targets.
    void boardChanges(const std::vector<Label>& bases, std::size_t tt, std::int32_t time);
    // Adds the pass of boarders `row` (`count` of them) over the departures of target `t`;
    // `all` is at least as good as each of them.
    void addPass(const TransferTarget& t, const Boarder* row, std::size_t count, const Boarder& all,
                 std::int32_t time, std::int32_t safe);
    // The passes added board their departures in turn, as if each were boarded alone.
    void boardPasses(std::int32_t time, BoardingTally& tally);
    // A label made for boarder `b` on departure `d` with values `v`, filed on `ev`.
    void boardLabel(const Boarder& b, const BoardedValues& v, const Departure& d, TripEntry& ev,
                    std::int32_t waited, std::int32_t walk, std::uint32_t sc);

    const cJizdniRadySestavy& combination_;
    const cParametryHledani& params_;
    SearchCounters& counters_;
    RunDepartures& departures_;
    RunEvents& events_;
    // The searcher's path nodes, where the alighting of a change is recorded.
    RecordPool<PathNode>& nodes_;

    // The departures of the transfers from the stop entry last met.
    TransferKey transferKey_{};
    bool transferKeyValid_ = false;
    std::vector<TransferTarget> transferTargets_;
    bool transferTargetsRepeat_ = false;  // some stop is among the targets twice
    std::vector<Departure> transferDepartures_;
    // The labels that change, as they leave the trip.
    std::vector<Label> changeBases_;
    // The labels that change, and the same with the walk to each target of a pass.
    std::vector<Boarder> boarders_, walkedBoarders_;
    // One target's departures boarded by some of the labels that change.
    struct BoardingPass {
        const Departure* departures;  // departures_.gathered() or transferDepartures_
        TripEntry** knownEvents;      // gatheredEvents_ for gathered departures, else null
        std::size_t tt;
        std::int32_t walk;
        // The minutes a departure at minute m lacks of the safe transfer: lackBase - m.
        std::int32_t lackBase;
        std::uint32_t row, count;  // the boarders, walked, in walkedBoarders_
        Boarder walkedAll;
    };
    // One departure of a pass: index `k` of the pass's departures.
    struct BoardingStep {
        std::uint32_t pass, k;
    };
    std::vector<BoardingPass> passes_;
    std::vector<BoardingStep> steps_;
    // The event of each departure that departures_ gathered, once found.
    std::vector<TripEntry*> gatheredEvents_;
};

}  // namespace trasovnik::searchrun
