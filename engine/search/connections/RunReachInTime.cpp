// The check before the minute loop that a To stop can be reached in time. It is a forward
// earliest-arrival scan, round by round as many rounds as the request allows trips, over the
// same departures the search boards (the departure index: boarding rights, usable trips,
// running days) and under the search's own limits, each taken more loosely than the search
// takes it: the first trip departs at a From stop within the seeding range; every change
// keeps the minimum transfer at the stop, the walking minutes of a link, the larger safe
// minutes of the two timetables over a link to another one; a trip is left only where
// alighting is allowed and before the end minute. The ranking, the pruning, the via condition
// and the look-arounds along a trip are left out. Every journey the search can build is one
// of these rides, and arriving earlier never takes a departure away, so when no ride reaches
// a To stop, the search would find nothing however long it ran.

#include "engine/search/connections/RunReach.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace trasovnik::searchrun {

namespace {

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

struct FirstOfCall {
    Departure d{};
    std::uint32_t place = 0;
    bool taken = false;
};

}  // namespace

bool RunReach::inTime(std::vector<Start> starts, const PlaceIndex& to, std::uint32_t maxTransfers,
                      std::int32_t end) {
    const std::size_t files = combination_.count();
    std::vector<SearchScratch::TimedReachMarks>& marks = scratch_.timedReach;
    marks.resize(files);
    for (std::size_t tt = 0; tt < files; ++tt) {
        SearchScratch::TimedReachMarks& m = marks[tt];
        const std::size_t stops = combination_.stopCount(tt);
        m.arrival.assign(stops, kNever);
        m.board.assign(stops, kNever);
        m.improvedIn.assign(stops, 0);
        m.queued.assign(stops, 0);
        if (m.streams.size() != departures_.index(tt).trips().size()) {
            m.streams.assign(departures_.index(tt).trips().size(), SearchScratch::StreamRide{});
        }
    }
    std::vector<Start> boarding = std::move(starts);
    std::vector<std::pair<std::size_t, std::uint16_t>> improved;
    std::vector<FirstOfCall> firsts;
    for (std::uint32_t round = 0; round <= maxTransfers && !boarding.empty(); ++round) {
        const bool changes = round < maxTransfers;
        if (++scratch_.timedReachRound == 0) {
            for (SearchScratch::TimedReachMarks& m : marks) {
                std::fill(m.streams.begin(), m.streams.end(), SearchScratch::StreamRide{});
            }
            scratch_.timedReachRound = 1;
        }
        const std::uint32_t stamp = scratch_.timedReachRound;
        improved.clear();
        for (const Start& b : boarding) {
            SearchScratch::TimedReachMarks& m = marks[b.tt];
            const StopDepartureIndex& index = departures_.index(b.tt);
            const std::span<const StopDepartureIndex::Group> groups = index.groupsAt(b.stop);
            // A stop whose lists an earlier search made is read from them; any other one
            // stream by stream, as the search itself may never come there.
            const bool made = departures_.stopDaysMade(b.tt, b.stop, b.from, b.limit);
            const RunDepartures::StopDays days =
                made ? departures_.stopDays(b.tt, b.stop, b.from, b.limit)
                     : RunDepartures::StopDays{};
            for (std::size_t k = 0; k < groups.size(); ++k) {
                const StopDepartureIndex::Group& g = groups[k];
                // Each call's first departure: the trips of a stream keep their order at every
                // stop, so it arrives first wherever the stream goes.
                const std::uint32_t callCount = g.end - g.begin;
                firsts.assign(callCount, FirstOfCall{});
                if (made) {
                    // The group's departures come by time, so the first met of a call is its
                    // first.
                    std::uint32_t missing = callCount;
                    departures_.forEachOfGroup(days, k, b.from, b.limit,
                                               [&](const StopDepartureIndex::Call& c,
                                                   std::uint32_t place, const Departure& d) {
                                                   FirstOfCall& f =
                                                       firsts[&c - &index.callAt(g.begin)];
                                                   if (!f.taken) {
                                                       f = FirstOfCall{d, place, true};
                                                       --missing;
                                                   }
                                                   return missing > 0;
                                               });
                } else {
                    for (std::uint32_t i = 0; i < callCount; ++i) {
                        FirstOfCall& f = firsts[i];
                        f.taken = departures_.firstOfCall(b.tt, index.callAt(g.begin + i), b.from,
                                                          b.limit, f.d, f.place);
                    }
                }
                for (std::uint32_t i = 0; i < callCount; ++i) {
                    if (!firsts[i].taken) {
                        continue;
                    }
                    const StopDepartureIndex::Call& c = index.callAt(g.begin + i);
                    const Departure& first = firsts[i].d;
                    const std::uint32_t firstPlace = firsts[i].place;
                    // A ride of the stream in this round by a trip no later, from a position no
                    // later, went everywhere this one goes, and as soon.
                    const std::int64_t order =
                        static_cast<std::int64_t>(first.tripDay) * kMinutesPerDay +
                        index.keys()[firstPlace];
                    SearchScratch::StreamRide& ridden = m.streams[c.begin];
                    if (ridden.round == stamp && ridden.position <= c.position &&
                        ridden.order <= order) {
                        continue;
                    }
                    if (ridden.round != stamp ||
                        (c.position <= ridden.position && order <= ridden.order)) {
                        ridden = SearchScratch::StreamRide{stamp, c.position, order};
                    }
                    const std::size_t n = trips_.of(b.tt).stopCount(first.trip);
                    for (std::size_t q = first.position + 1; q < n; ++q) {
                        if (!trips_.mayAlight(b.tt, first.trip, q)) {
                            continue;
                        }
                        const std::int32_t arrival =
                            trips_.relative(first.tripDay, trips_.arrivalTau(b.tt, first.trip, q));
                        if (arrival >= end) {
                            break;  // the search releases the trip's labels here
                        }
                        const std::uint16_t stop = trips_.stopOf(b.tt, first.trip, q);
                        if (arrival >= m.arrival[stop]) {
                            continue;
                        }
                        m.arrival[stop] = arrival;
                        if (to[b.tt][stop] >= 0) {
                            return true;
                        }
                        if (changes && m.improvedIn[stop] != round + 1) {
                            m.improvedIn[stop] = round + 1;
                            improved.emplace_back(b.tt, stop);
                        }
                    }
                }
            }
        }
        boarding.clear();
        if (!changes) {
            break;
        }
        // The changes from the stops reached sooner in this round. A stop boarded again no
        // sooner than before would only ride what it rode then.
        std::vector<std::pair<std::size_t, std::uint16_t>> boards;
        auto boardAt = [&](std::size_t tt, std::uint16_t stop, std::int32_t from) {
            SearchScratch::TimedReachMarks& m = marks[tt];
            if (stop >= m.board.size() || from >= m.board[stop] || from >= end) {
                return;
            }
            if (m.queued[stop] == 0) {
                m.queued[stop] = 1;
                boards.emplace_back(tt, stop);
            }
            m.board[stop] = from;
        };
        for (const auto& [tt, stop] : improved) {
            const std::int32_t t = marks[tt].arrival[stop];
            const cParametryHledaniRadu& p = params_.record(tt);
            boardAt(tt, stop, t + p.minimumTransfer);
            for (const cPesiPrechod& w : combination_.timetable(tt).stops.walkingLinks(stop)) {
                boardAt(tt, w.stop, t + w.minutes);
            }
            for (const cOdkazDoRadu& link : combination_.crossLinks(tt).linksOf(stop)) {
                const std::size_t other = link.timetable;
                const int safe = std::max(p.safeTransfer, params_.record(other).safeTransfer);
                boardAt(other, link.stop, t + std::max<int>(safe, link.value));
            }
        }
        for (const auto& [tt, stop] : boards) {
            boarding.push_back(Start{tt, stop, marks[tt].board[stop], end});
            marks[tt].queued[stop] = 0;
        }
    }
    return false;
}

}  // namespace trasovnik::searchrun
