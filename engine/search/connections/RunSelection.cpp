// Acceptance and selection of a search run: whether a journey can still be offered against the
// candidates found, the admission of a candidate, and the choice of the connections to show by
// the ranking rules.

#include "engine/search/connections/RunSelection.h"

#include <algorithm>
#include <cstdlib>

#include "engine/search/connections/Ranking.h"

namespace trasovnik::searchrun {

bool RunSelection::accepted(const Journey& j) const {
    if (j.g == 0 && j.m == 0) {
        return true;
    }
    if (j.m + j.h == 0) {
        return true;
    }
    for (const std::size_t i : found_.byStart) {
        const Candidate& c = found_.candidates[i];
        if (c.start + c.cls < j.start) {
            break;
        }
        if (outdoneBy(j, c)) {
            return false;
        }
    }
    return true;
}

std::int32_t RunSelection::collectedWithinStandard() const {
    std::int32_t n = 0;
    for (const std::size_t i : found_.selected) {
        if (found_.candidates[i].start <= standardWindow_) {
            ++n;
        }
    }
    return n;
}

void RunSelection::select() {
    found_.selected.clear();
    found_.bound = -1;
    std::int32_t latestStart = 0;
    for (const std::size_t pi : found_.byRank) {
        const Candidate& p = found_.candidates[pi];
        const Journey pj{p.start, p.o, p.g, p.h, p.l, p.m, p.rank, p.sc, p.bus};
        bool keep = true;
        int lastSame = 0, firstSame = 0;
        for (const std::size_t qi : found_.selected) {
            const Candidate& q = found_.candidates[qi];
            const bool near = std::abs(p.start - q.start) <= q.cls ||
                              std::abs(p.arrival - q.arrival) <= q.cls ||
                              (q.start >= p.start && q.arrival <= p.arrival);
            if (!near) {
                continue;
            }
            if (p.m + p.h != 0 && outdoneBy(pj, q)) {
                keep = false;
                break;
            }
            // The slot rules compare journeys that both ride.
            if (!flagConditions(pj, q) || p.node == nullptr || q.node == nullptr) {
                continue;
            }
            const bool notBetter = p.o >= q.o && p.l >= q.l && p.h >= q.h;
            if (p.lastSlot == q.lastSlot) {
                if (lastSame >= 2 || notBetter) {
                    keep = false;
                    break;
                }
                ++lastSame;
            }
            if (p.firstSlot == q.firstSlot) {
                if (firstSame >= 2 || notBetter ||
                    (p.firstStops == q.firstStops && q.o * 10 < p.o * 11 + 40 && p.h >= q.h &&
                     q.l < p.l + 4 && p.m >= q.m / 2)) {
                    keep = false;
                    break;
                }
                ++firstSame;
            }
        }
        if (!keep) {
            continue;
        }
        if (static_cast<std::int32_t>(found_.selected.size()) < wanted_ ||
            (found_.bound >= 0 && p.arrival + p.cls <= found_.bound) || p.start <= latestStart) {
            found_.selected.push_back(pi);
            latestStart = std::max(latestStart, p.start);
            if (p.cls < kNoClass) {
                found_.bound = std::max(found_.bound, p.arrival + p.cls);
            }
        }
    }
}

bool RunSelection::admit(Candidate c) {
    // The same trips ridden by an earlier candidate: keep the better-ranked one.
    for (std::size_t i = 0; i < found_.candidates.size(); ++i) {
        Candidate& other = found_.candidates[i];
        if (!other.alive || other.g != c.g || !sameTrips(other, c)) {
            continue;
        }
        if (c.rank >= other.rank) {
            return false;
        }
        other.alive = false;
        std::erase(found_.byRank, i);
        std::erase(found_.byStart, i);
    }
    ++counters_.candidatesAdmitted;
    const std::size_t index = found_.candidates.size();
    found_.candidates.push_back(std::move(c));
    const Candidate& added = found_.candidates.back();
    auto rankPos = std::upper_bound(
        found_.byRank.begin(), found_.byRank.end(), added.rank,
        [&](std::int32_t r, std::size_t i) { return r < found_.candidates[i].rank; });
    found_.byRank.insert(rankPos, index);
    auto startPos = std::upper_bound(
        found_.byStart.begin(), found_.byStart.end(), added.start,
        [&](std::int32_t s, std::size_t i) { return s > found_.candidates[i].start; });
    found_.byStart.insert(startPos, index);
    select();
    return true;
}

bool RunSelection::sameTrips(const Candidate& a, const Candidate& b) {
    if (a.trips.size() != b.trips.size()) {
        return false;
    }
    if (!identity_) {
        identity_.emplace(combination_);
    }
    for (std::size_t i = 0; i < a.trips.size(); ++i) {
        const RiddenTrip& x = a.trips[i];
        const RiddenTrip& y = b.trips[i];
        if (x.tripDay != y.tripDay || !identity_->same(x.tt, x.trip, y.tt, y.trip)) {
            return false;
        }
    }
    return true;
}

}  // namespace trasovnik::searchrun
