// The check before the minute loop that a To stop can be reached at all. It rides the trip
// patterns from the From stops, round by round as many rounds as the request allows trips,
// changing where the search could change (at the stop, on foot, over links to other files),
// and ignores times, calendars, boarding rights and the ranking. Every journey the search can
// build is one of these rides, so when none of them reaches a To stop, the search would find
// nothing however long it ran.

#include "engine/search/connections/RunReach.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/search/connections/FileSearchTables.h"

namespace trasovnik::searchrun {

bool RunReach::anyRide(const std::vector<Stop>& first, const std::vector<Stop>& last,
                       const PlaceIndex& to, std::uint32_t maxTransfers) {
    const std::size_t files = combination_.count();
    std::vector<SearchScratch::ReachMarks>& marks = scratch_.reach;
    marks.resize(files);
    std::vector<const TripPatterns*> patterns(files);
    if (++scratch_.reachStamp == 0) {
        for (SearchScratch::ReachMarks& m : marks) {
            std::fill(m.boarded.begin(), m.boarded.end(), 0);
            std::fill(m.reached.begin(), m.reached.end(), 0);
            std::fill(m.boardsTo.begin(), m.boardsTo.end(), 0);
            std::fill(m.pattern.begin(), m.pattern.end(), 0);
            std::fill(m.patternBack.begin(), m.patternBack.end(), 0);
        }
        scratch_.reachStamp = 1;
    }
    for (std::size_t tt = 0; tt < files; ++tt) {
        patterns[tt] = &searchTablesOf(combination_.loaded(tt)).patterns();
        SearchScratch::ReachMarks& m = marks[tt];
        const std::size_t stops = combination_.stopCount(tt);
        if (m.boarded.size() != stops) {
            m.boarded.assign(stops, 0);
            m.reached.assign(stops, 0);
            m.boardsTo.assign(stops, 0);
        }
        if (m.pattern.size() != patterns[tt]->patternCount()) {
            m.pattern.assign(patterns[tt]->patternCount(), 0);
            m.ridden.assign(patterns[tt]->patternCount(), 0);
            m.patternBack.assign(patterns[tt]->patternCount(), 0);
            m.riddenBack.assign(patterns[tt]->patternCount(), 0);
        }
    }
    // A journey of r rides boards its last ride at a stop from which one ride reaches a To
    // stop. With one file (no links to other files to turn round) and more than one ride
    // allowed, the rides are taken from both ends: a few from the From stops, marking where
    // a next ride may be boarded, and the rest back from the To stops, until a stop where
    // one may board is met. Each end explores the network only half as deep.
    const std::uint32_t rides = maxTransfers + 1;
    const bool bothEnds = files == 1 && rides >= 2;
    const std::uint32_t forward = bothEnds ? rides / 2 : rides;
    if (ridesFrom(first, to, forward, bothEnds, patterns)) {
        return true;
    }
    return bothEnds && ridesBackTo(last, rides - forward, *patterns[0]);
}

bool RunReach::ridesFrom(const std::vector<Stop>& first, const PlaceIndex& to, std::uint32_t rides,
                         bool boardAfterLast, const std::vector<const TripPatterns*>& patterns) {
    std::vector<SearchScratch::ReachMarks>& marks = scratch_.reach;
    const std::uint32_t stamp = scratch_.reachStamp;
    std::vector<std::pair<std::size_t, std::uint16_t>> boarding, next;
    auto board = [&](std::size_t tt, std::uint16_t stop) {
        if (stop < marks[tt].boarded.size() && marks[tt].boarded[stop] != stamp) {
            marks[tt].boarded[stop] = stamp;
            next.emplace_back(tt, stop);
        }
    };
    for (const auto& [tt, stop] : first) {
        board(tt, stop);
    }
    // Rides one pattern from a position in the search's direction (backwards along the real
    // trips in an arrival search), as far as no earlier ride of it went; `changes` tells
    // whether a further trip may follow.
    bool found = false;
    auto ride = [&](std::size_t tt, const PatternCall& call, bool changes) {
        SearchScratch::ReachMarks& m = marks[tt];
        const std::span<const std::uint16_t> stops = patterns[tt]->stopsOf(call.pattern);
        const auto n = static_cast<std::uint32_t>(stops.size());
        // In the search's direction a pattern is ridden from position `from` on; `ridden`
        // keeps, in that direction, the first position of the rides so far.
        const std::uint32_t from = trips_.mirrored() ? n - 1 - call.position : call.position;
        std::uint32_t end = n;
        if (m.pattern[call.pattern] == stamp) {
            if (from >= m.ridden[call.pattern]) {
                return;
            }
            end = m.ridden[call.pattern] + 1;  // the earlier ride boarded there
        }
        m.pattern[call.pattern] = stamp;
        m.ridden[call.pattern] = from;
        for (std::uint32_t q = from + 1; q < end && !found; ++q) {
            const std::uint16_t stop = stops[trips_.mirrored() ? n - 1 - q : q];
            if (m.reached[stop] == stamp) {
                continue;
            }
            m.reached[stop] = stamp;
            if (to[tt][stop] >= 0) {
                found = true;
                return;
            }
            if (!changes) {
                continue;
            }
            board(tt, stop);
            for (const cPesiPrechod& w : combination_.timetable(tt).stops.walkingLinks(stop)) {
                board(tt, w.stop);
            }
            for (const cOdkazDoRadu& link : combination_.crossLinks(tt).linksOf(stop)) {
                board(link.timetable, link.stop);
            }
        }
    };
    for (std::uint32_t trip = 0; trip < rides && !next.empty() && !found; ++trip) {
        boarding.swap(next);
        next.clear();
        const bool changes = trip + 1 < rides || boardAfterLast;
        for (const auto& [tt, stop] : boarding) {
            for (const PatternCall& call : patterns[tt]->callsAt(stop)) {
                ride(tt, call, changes);
                if (found) {
                    return true;
                }
            }
        }
    }
    return found;
}

bool RunReach::ridesBackTo(const std::vector<Stop>& last, std::uint32_t rides,
                           const TripPatterns& patterns) {
    SearchScratch::ReachMarks& m = scratch_.reach[0];
    const std::uint32_t stamp = scratch_.reachStamp;
    // Stops where a ride may end, one ride more from the To stops each round: first the To
    // stops, then those from which a change (on the spot or on foot) leads to a stop found to
    // board in the round before.
    std::vector<std::uint16_t> alighting, next;
    for (const auto& [tt, stop] : last) {
        if (tt == 0 && stop < m.boarded.size()) {
            alighting.push_back(stop);
        }
    }
    const bool mirrored = trips_.mirrored();
    for (std::uint32_t round = 1; round <= rides && !alighting.empty(); ++round) {
        next.clear();
        const bool more = round < rides;
        for (const std::uint16_t stop : alighting) {
            for (const PatternCall& call : patterns.callsAt(stop)) {
                const std::span<const std::uint16_t> stops = patterns.stopsOf(call.pattern);
                const auto n = static_cast<std::uint32_t>(stops.size());
                // The stops before this one in the search's direction board a ride that ends
                // here; `riddenBack` keeps, in that direction, how far back the rides so far
                // reached.
                const std::uint32_t at = mirrored ? n - 1 - call.position : call.position;
                std::uint32_t begin = 0;
                if (m.patternBack[call.pattern] == stamp) {
                    if (at <= m.riddenBack[call.pattern]) {
                        continue;
                    }
                    begin = m.riddenBack[call.pattern];
                }
                m.patternBack[call.pattern] = stamp;
                m.riddenBack[call.pattern] = at;
                for (std::uint32_t q = begin; q < at; ++q) {
                    const std::uint16_t s = stops[mirrored ? n - 1 - q : q];
                    if (m.boardsTo[s] == stamp) {
                        continue;
                    }
                    m.boardsTo[s] = stamp;
                    if (m.boarded[s] == stamp) {
                        return true;  // the rides from the From stops may board here
                    }
                    if (more) {
                        next.push_back(s);
                        for (const std::uint16_t w : patterns.walksInto(s)) {
                            next.push_back(w);
                        }
                    }
                }
            }
        }
        alighting.swap(next);
    }
    return false;
}

}  // namespace trasovnik::searchrun
