#pragma once
// The candidates a search run found and the choice of the connections to show: whether a
// journey can still be offered against the candidates found, the admission of a candidate,
// and the selection by the ranking rules.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/data/TimetableCombination.h"
#include "engine/search/connections/FoundConnections.h"
#include "engine/search/connections/RunCandidate.h"
#include "engine/search/connections/SearchCounters.h"
#include "engine/search/connections/TripIdentity.h"

namespace trasovnik::searchrun {

class RunSelection {
public:
    RunSelection(const cJizdniRadySestavy& combination, SearchCounters& counters)
        : combination_(combination), counters_(counters) {}

    // The connections the run wants and its standard window (journeys that start after it are
    // not shown).
    void setUp(std::int32_t wanted, std::int32_t standardWindow) {
        wanted_ = wanted;
        standardWindow_ = standardWindow;
    }
    std::int32_t wanted() const { return wanted_; }
    // The run is to end with no more than `n` connections.
    void wantNoMoreThan(std::int32_t n) { wanted_ = std::min(wanted_, n); }

    // Whether journey `j` can still be offered: no candidate found outdoes it.
    bool accepted(const Journey& j) const;
    // Adds an accepted candidate to the found ones and selects again; false when an earlier one
    // rides the same trips and ranks no worse, and `c` is left out.
    bool admit(Candidate c);

    // The selected candidates, in selection order.
    const cStavHledani& found() const { return found_; }
    std::int32_t selectedCount() const { return static_cast<std::int32_t>(found_.selected.size()); }
    // The worst arrival plus class of the selection; -1 when none is selected.
    std::int32_t bound() const { return found_.bound; }
    // The selected candidates that start within the standard window.
    std::int32_t collectedWithinStandard() const;

private:
    void select();
    bool sameTrips(const Candidate& a, const Candidate& b);

    const cJizdniRadySestavy& combination_;
    SearchCounters& counters_;
    std::int32_t wanted_ = 0;
    std::int32_t standardWindow_ = 0;
    cStavHledani found_;
    // Which trips are the same, made on first use in the run.
    std::optional<TripIdentity> identity_;
};

}  // namespace trasovnik::searchrun
