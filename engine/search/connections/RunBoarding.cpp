// Boarding at a transfer: the labels that leave a trip at a stop take the departures the
// transfer reaches there, each filed on its departure's event unless the best label waiting
// there turns it away at once. Most are turned away, so what does not depend on the departure
// is worked out once for the stop, and what does not depend on the label once per departure.

#include <algorithm>
#include <array>

#include "engine/search/connections/RunBoarder.h"
#include "engine/search/connections/RunTransfers.h"

namespace trasovnik::searchrun {

// How many departures ahead boarding fetches where their events are found, the events, and
// their first waiting labels.
constexpr std::uint32_t kSlotsAhead = 12, kEventsAhead = 8, kLabelsAhead = 4;
// Room for what was found of the events up to kEventsAhead departures ahead (a power of two).
constexpr std::uint32_t kAheadRing = 16;
static_assert(kAheadRing > kEventsAhead && (kAheadRing & (kAheadRing - 1)) == 0);

void RunTransfers::addPass(const TransferTarget& t, const Boarder* row, std::size_t count,
                           const Boarder& all, std::int32_t time, std::int32_t safe) {
    // The walk to the target is the same on each of its departures.
    const auto first = static_cast<std::uint32_t>(walkedBoarders_.size());
    for (std::size_t k = 0; k < count; ++k) {
        walkedBoarders_.push_back(row[k].walked(t.walk));
    }
    const auto pass = static_cast<std::uint32_t>(passes_.size());
    // Boarding makes events and files labels; it neither gathers nor forgets departures, so
    // the arrays stay where they are throughout.
    passes_.push_back(BoardingPass{
        t.gathered ? departures_.gathered().data() : transferDepartures_.data(),
        t.gathered ? gatheredEvents_.data() : nullptr, t.tt, t.walk, safe + time + t.walk, first,
        static_cast<std::uint32_t>(count), all.walked(t.walk)});
    for (std::uint32_t k = t.begin; k < t.end; ++k) {
        steps_.push_back(BoardingStep{pass, k});
    }
}

void RunTransfers::boardPasses(std::int32_t time, BoardingTally& tally) {
    std::uint64_t droppedAtOnce = 0, made = 0, boarded = 0;
    const BoardingStep* const steps = steps_.data();
    const auto end = static_cast<std::uint32_t>(steps_.size());
    const BoardingPass* const passes = passes_.data();
    // The event a gathered departure found earlier stays until its minute is processed; at the
    // current minute it may already be gone, and is looked up again.
    const auto knownAt = [&](const BoardingStep& s) -> TripEntry* {
        const BoardingPass& p = passes[s.pass];
        TripEntry* const known = p.knownEvents != nullptr ? p.knownEvents[s.k] : nullptr;
        return known != nullptr && p.departures[s.k].time > time ? known : nullptr;
    };
    // The events of the departures ahead and the labels waiting there are far apart in memory:
    // their look-ups are started some departures before they are needed, in three steps (where
    // the event is found, the event, its first waiting label), so that this loop does not wait
    // for each in turn. The departures of all the passes are one sequence here, as a target
    // has too few departures of its own to look that far ahead.
    const auto eventAhead = [&](const BoardingStep& s) -> TripEntry* {
        if (TripEntry* known = knownAt(s)) {
            return known;
        }
        const BoardingPass& p = passes[s.pass];
        const Departure& a = p.departures[s.k];
        return events_.knownEvent(p.tt, a.trip, a.position, a.tripDay);
    };
    // What eventAhead() found for the departures up to kEventsAhead ahead, so that each is
    // looked up once: an event found there is still there when its departure is boarded, as
    // boarding makes events but removes none. One not found then may have been made since, and
    // is looked up again. kUnknown: not looked up.
    TripEntry* const kUnknown = reinterpret_cast<TripEntry*>(alignof(TripEntry));
    std::array<TripEntry*, kAheadRing> ahead;
    ahead.fill(kUnknown);
    const auto slotOf = [](std::uint32_t i) { return i & (kAheadRing - 1); };
    for (std::uint32_t i = 0; i < end; ++i) {
        if (i + kSlotsAhead < end && knownAt(steps[i + kSlotsAhead]) == nullptr) {
            const BoardingStep& s = steps[i + kSlotsAhead];
            const BoardingPass& p = passes[s.pass];
            const Departure& a = p.departures[s.k];
            events_.prefetchEvent(p.tt, a.trip, a.position, a.tripDay);
        }
        if (i + kEventsAhead < end) {
            TripEntry* const e = eventAhead(steps[i + kEventsAhead]);
            ahead[slotOf(i + kEventsAhead)] = e;
            if (e != nullptr) {
                __builtin_prefetch(e);
            }
        }
        if (i + kLabelsAhead < end) {
            const TripEntry* e = ahead[slotOf(i + kLabelsAhead)];
            if (e == kUnknown) {
                e = eventAhead(steps[i + kLabelsAhead]);
            }
            if (e != nullptr && e->labels != nullptr) {
                __builtin_prefetch(e->labels);
            }
        }
        const BoardingStep& s = steps[i];
        const BoardingPass& p = passes[s.pass];
        const Departure& d = p.departures[s.k];
        TripEntry* ev = knownAt(s);
        if (ev == nullptr) {
            TripEntry* const found = ahead[slotOf(i)];
            ev = found != kUnknown && found != nullptr
                     ? found
                     : events_.eventAt(p.tt, d.trip, d.position, d.tripDay, d.time);
            if (p.knownEvents != nullptr) {
                p.knownEvents[s.k] = ev;
            }
        }
        if (ev == nullptr) {
            continue;
        }
        boarded += p.count;
        const std::int32_t minute = d.time;
        const std::uint32_t lack = cap255(p.lackBase - minute);
        const std::uint32_t sc = ev->sc ? kFlagSc : 0;
        // Its best label turns away outright the boarders it dominates outright; a trip
        // that may not be ridden within one stop group always takes the full walk.
        const bool guarded = ev->guarded;
        const LabelValues* best = ev->best != nullptr && !guarded ? &ev->bestValues : nullptr;
        if (best != nullptr && p.count > 1 &&
            turnsAway(*best, valuesOn(p.walkedAll, minute, lack), p.walkedAll, sc)) {
            droppedAtOnce += p.count;
            continue;
        }
        const Boarder* const rowBegin = walkedBoarders_.data() + p.row;
        const Boarder* const rowEnd = rowBegin + p.count;
        for (const Boarder* b = rowBegin; b != rowEnd; ++b) {
            const BoardedValues v = valuesOn(*b, minute, lack);
            if (best != nullptr && turnsAway(*best, v, *b, sc)) {
                ++droppedAtOnce;
                continue;
            }
            ++made;
            boardLabel(*b, v, d, *ev, minute - time - p.walk, p.walk, sc);
            best = ev->best != nullptr && !guarded ? &ev->bestValues : nullptr;
        }
    }
    tally.boarded += boarded;
    tally.droppedAtOnce += droppedAtOnce;
    tally.made += made;
}

void RunTransfers::boardLabel(const Boarder& b, const BoardedValues& v, const Departure& d,
                              TripEntry& ev, std::int32_t waited, std::int32_t walk,
                              std::uint32_t sc) {
    Label* n = events_.makeLabel(*b.base);
    n->transfers = b.transfers;
    n->penalty = b.penalty;
    n->shortfall = v.shortfall;
    n->walking = v.walking;
    n->sinceArrival = cap255(waited);
    n->walkPending = static_cast<std::uint8_t>(walk);
    n->flags |= sc;
    events_.file(ev, n, LabelValues{b.start, v.rank, v.counters, b.flags | sc}, d.time);
}

void RunTransfers::boardChanges(const std::vector<Label>& bases, std::size_t tt,
                                std::int32_t time) {
    const cParametryHledaniRadu& fromParams = params_.record(tt);
    const std::int32_t safe = fromParams.safeTransfer;
    // What every change of a label adds, whatever departure it boards.
    std::vector<Boarder>& boarders = boarders_;
    boarders.clear();
    for (const Label& l : bases) {
        boarders.push_back(Boarder::of(l, l.start, cap255(l.transfers + 1),
                                       cap255(l.penalty + fromParams.transferPenalty), l.shortfall,
                                       l.walking, l.flags & kValueFlags));
    }
    // A label at least as good as every one of them in each value: when the best label
    // waiting on an event dominates it outright, it dominates each of them outright (the
    // values of a change only grow with those of the label that changes, and so does the
    // rank), and none of them is filed there.
    Boarder all = boarders.front();
    for (const Boarder& b : boarders) {
        all.start = std::max(all.start, b.start);
        all.transfers = std::min(all.transfers, b.transfers);
        all.penalty = std::min(all.penalty, b.penalty);
        all.shortfall = std::min(all.shortfall, b.shortfall);
        all.walking = std::min(all.walking, b.walking);
        // Via met where any of them meets it, "SC" and bus only where all have them.
        all.flags =
            ((all.flags | b.flags) & kFlagVia) | (all.flags & b.flags & (kFlagSc | kFlagBus));
    }
    all = Boarder::of(*all.base, all.start, all.transfers, all.penalty, all.shortfall, all.walking,
                      all.flags);
    const std::size_t count = boarders.size();
    passes_.clear();
    steps_.clear();
    walkedBoarders_.clear();
    if (transferTargetsRepeat_ && count > 1) {
        // A stop among the targets twice: each label takes all the departures in turn.
        for (std::size_t k = 0; k < count; ++k) {
            for (const TransferTarget& t : transferTargets_) {
                addPass(t, boarders.data() + k, 1, all, time, safe);
            }
        }
    } else {
        for (const TransferTarget& t : transferTargets_) {
            addPass(t, boarders.data(), count, all, time, safe);
        }
    }
    BoardingTally tally;
    boardPasses(time, tally);
    counters_.departuresBoarded += tally.boarded;
    counters_.labelsDroppedAtOnce += tally.droppedAtOnce;
    counters_.labelsMade += tally.made;
}

}  // namespace trasovnik::searchrun
