#pragma once
// When one label makes another needless on a trip event. There is one rule, judged in two
// strengths: the pruning walk over the labels waiting on an event judges it at the event's
// minute, and the quick turn-away of a newcomer by the event's best label judges it outright,
// strictly enough that the walk could change nothing.

#include <cstdint>

#include "engine/search/connections/Ranking.h"
#include "engine/search/connections/RunConstants.h"
#include "engine/search/connections/RunLabels.h"

namespace trasovnik::searchrun {

// The four counters of LabelValues::counters are compared at once, a 16-bit lane each: the top
// bit of a lane is spare, as a counter never exceeds 255 and the walking tolerance.
inline constexpr std::uint64_t kLaneTops = 0x8000800080008000ull;
inline constexpr std::uint64_t kTransfersLaneTop = 0x8000ull;
inline constexpr std::uint64_t kWalkingToleranceLane = std::uint64_t{kWalkingTolerance} << 48;

// The top bit of each lane set where `a`'s counter is at most `b`'s.
[[gnu::always_inline]] inline std::uint64_t lanesAtMost(std::uint64_t a, std::uint64_t b) {
    return ((b | kLaneTops) - a) & kLaneTops;
}

// How the rule is judged: at the minute of the event (the pruning walk) or outright.
enum class Judged { kAtMinute, kOutright };

// Whether label `d` makes label `n` needless on an event at minute `time`. `d` must rank no
// worse, have no more transfers, meet the via condition whenever `n` does and ride an "SC" trip
// only when `n` does; and then
//  - at the minute: be no worse in every counter (walking within the tolerance) and start no
//    earlier, or rank clearly better; and start in a bus timetable only when `n` does, unless
//    its journey is shorter than two thirds of `n`'s;
//  - outright: either be no worse in every counter (no tolerance), start no earlier and start
//    in a bus timetable only when `n` does, or rank clearly better and, when it starts in a bus
//    timetable, `n` does too and starts no later than `d`.
//
// Outright dominance is what lets the best label of an event turn a newcomer away without the
// pruning walk: then the walk would turn `n` away when it reaches `d`, and it releases nothing
// on the way there. A label `w` that `n` would release ranks above `n`, is no better than `n`
// in every counter (walking within the tolerance) or ranks clearly above it, has at least its
// transfers, and has no via or "SC" bit that `n` lacks and no bus bit unless `n` has it or `w`
// is half as long again. If `d` dominates `n` outright by its counters, `w` is then no better
// than `d` in every counter within the same tolerance (or ranks clearly above it); if by its
// rank, `w` ranks clearly above `d`; the transfers, via and flag conditions carry over from
// `n` to `d` in both. So `w` and `d` could not both be waiting: whichever came second met the
// other in its own walk, and either was turned away by the other or released it. Filing `n`
// therefore changes nothing. (Trips that may not be ridden within one stop group always take
// the full walk: there a label that may not yet leave the trip does not prune one that may.)
template <Judged kJudged>
[[gnu::always_inline]] inline bool dominates(const LabelValues& d, const LabelValues& n,
                                             std::int32_t time) {
    if (d.rank > n.rank) {
        return false;
    }
    // Each judgment tests its conditions in the order that its hot loop finds cheapest.
    if constexpr (kJudged == Judged::kOutright) {
        const std::uint32_t dOnly = d.flags & ~n.flags;  // bits `d` has and `n` lacks
        const std::uint32_t nOnly = n.flags & ~d.flags;
        if (((nOnly & kFlagVia) | (dOnly & kFlagSc)) != 0) {
            return false;
        }
        const std::uint64_t atMost = lanesAtMost(d.counters, n.counters);
        if ((atMost & kTransfersLaneTop) == 0) {
            return false;  // more transfers
        }
        const bool busAsN =
            (dOnly & kFlagBus) == 0;  // `d` starts in a bus timetable only if `n` does
        const bool noEarlier = d.start >= n.start;
        if (atMost == kLaneTops && noEarlier && busAsN) {
            return true;
        }
        return ranksClearlyBelow(d.rank, n.rank) &&
               ((d.flags & kFlagBus) == 0 || (busAsN && noEarlier));
    } else {
        const std::uint64_t atMost = lanesAtMost(d.counters, n.counters + kWalkingToleranceLane);
        if (!((atMost == kLaneTops && d.start >= n.start) ||
              (ranksClearlyBelow(d.rank, n.rank) && (atMost & kTransfersLaneTop) != 0))) {
            return false;
        }
        const std::uint32_t dOnly = d.flags & ~n.flags;
        const std::uint32_t nOnly = n.flags & ~d.flags;
        return ((nOnly & kFlagVia) | (dOnly & kFlagSc)) == 0 &&
               ((dOnly & kFlagBus) == 0 || underTwoThirds(time - d.start, time - n.start));
    }
}

// Outright dominance holds at every minute.
[[gnu::always_inline]] inline bool dominatesOutright(const LabelValues& d, const LabelValues& n) {
    return dominates<Judged::kOutright>(d, n, 0);
}

// Whether the best label waiting on event `e` turns `n` away outright.
inline bool dominatedAtOnce(const TripEntry& e, const LabelValues& n) {
    return e.best != nullptr && !e.guarded && dominatesOutright(e.bestValues, n);
}

}  // namespace trasovnik::searchrun
