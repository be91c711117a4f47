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

inline void RunTransfers::boardTarget(const TransferTarget& t, const Boarder* row,
                                      std::size_t count, const Boarder& all, std::int32_t time,
                                      std::int32_t safe, BoardingTally& tally) {
    const std::int32_t walk = t.walk;
    // The walk to the target is the same on each of its departures.
    std::vector<Boarder>& walkedRow = walkedBoarders_;
    walkedRow.clear();
    for (std::size_t k = 0; k < count; ++k) {
        walkedRow.push_back(row[k].walked(walk));
    }
    const Boarder walkedAll = all.walked(walk);
    const Boarder* const rowBegin = walkedRow.data();
    const Boarder* const rowEnd = rowBegin + count;
    // The minutes a departure at minute m lacks of the safe transfer: safe - (m - time - walk).
    const std::int32_t lackBase = safe + time + walk;
    std::uint64_t droppedAtOnce = 0, made = 0, events = 0;
    // Boarding makes events and files labels; it neither gathers nor forgets departures, so
    // the arrays stay where they are throughout.
    const std::size_t toTt = t.tt;
    const std::uint32_t end = t.end;
    const Departure* const departures =
        t.gathered ? departures_.gathered().data() : transferDepartures_.data();
    TripEntry** const knownEvents = t.gathered ? gatheredEvents_.data() : nullptr;
    // The event a gathered departure found earlier stays until its minute is processed; at the
    // current minute it may already be gone, and is looked up again.
    const auto knownAt = [&](std::uint32_t k) -> TripEntry* {
        TripEntry* const known = knownEvents != nullptr ? knownEvents[k] : nullptr;
        return known != nullptr && departures[k].time > time ? known : nullptr;
    };
    // The events of the departures ahead and the labels waiting there are far apart in memory:
    // their look-ups are started some departures before they are needed, in three steps (where
    // the event is found, the event, its first waiting label), so that this loop does not wait
    // for each in turn.
    const auto eventAhead = [&](std::uint32_t k) -> TripEntry* {
        if (TripEntry* known = knownAt(k)) {
            return known;
        }
        const Departure& a = departures[k];
        return events_.knownEvent(toTt, a.trip, a.position, a.tripDay);
    };
    // What eventAhead() found for the departures up to kEventsAhead ahead, so that each is
    // looked up once: an event found there is still there when its departure is boarded, as
    // boarding makes events but removes none. One not found then may have been made since, and
    // is looked up again. kUnknown: not looked up.
    TripEntry* const kUnknown = reinterpret_cast<TripEntry*>(alignof(TripEntry));
    std::array<TripEntry*, kAheadRing> ahead;
    ahead.fill(kUnknown);
    const auto slotOf = [](std::uint32_t k) { return k & (kAheadRing - 1); };
    for (std::uint32_t i = t.begin; i < end; ++i) {
        if (i + kSlotsAhead < end && knownAt(i + kSlotsAhead) == nullptr) {
            const Departure& a = departures[i + kSlotsAhead];
            events_.prefetchEvent(toTt, a.trip, a.position, a.tripDay);
        }
        if (i + kEventsAhead < end) {
            TripEntry* const e = eventAhead(i + kEventsAhead);
            ahead[slotOf(i + kEventsAhead)] = e;
            if (e != nullptr) {
                __builtin_prefetch(e);
            }
        }
        if (i + kLabelsAhead < end) {
            const TripEntry* e = ahead[slotOf(i + kLabelsAhead)];
            if (e == kUnknown) {
                e = eventAhead(i + kLabelsAhead);
            }
            if (e != nullptr && e->labels != nullptr) {
                __builtin_prefetch(e->labels);
            }
        }
        const Departure& d = departures[i];
        TripEntry* ev = knownAt(i);
        if (ev == nullptr) {
            TripEntry* const found = ahead[slotOf(i)];
            ev = found != kUnknown && found != nullptr
                     ? found
                     : events_.eventAt(toTt, d.trip, d.position, d.tripDay, d.time);
            if (knownEvents != nullptr) {
                knownEvents[i] = ev;
            }
        }
        if (ev == nullptr) {
            continue;
        }
        ++events;
        const std::int32_t minute = d.time;
        const std::uint32_t lack = cap255(lackBase - minute);
        const std::uint32_t sc = ev->sc ? kFlagSc : 0;
        // Its best label turns away outright the boarders it dominates outright; a trip
        // that may not be ridden within one stop group always takes the full walk.
        const bool guarded = ev->guarded;
        const LabelValues* best = ev->best != nullptr && !guarded ? &ev->bestValues : nullptr;
        if (best != nullptr && count > 1 &&
            turnsAway(*best, valuesOn(walkedAll, minute, lack), walkedAll, sc)) {
            droppedAtOnce += count;
            continue;
        }
        for (const Boarder* b = rowBegin; b != rowEnd; ++b) {
            const BoardedValues v = valuesOn(*b, minute, lack);
            if (best != nullptr && turnsAway(*best, v, *b, sc)) {
                ++droppedAtOnce;
                continue;
            }
            ++made;
            boardLabel(*b, v, d, *ev, minute - time - walk, walk, sc);
            best = ev->best != nullptr && !guarded ? &ev->bestValues : nullptr;
        }
    }
    tally.boarded += events * count;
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
    BoardingTally tally;
    if (transferTargetsRepeat_ && count > 1) {
        // A stop among the targets twice: each label takes all the departures in turn.
        for (std::size_t k = 0; k < count; ++k) {
            for (const TransferTarget& t : transferTargets_) {
                boardTarget(t, boarders.data() + k, 1, all, time, safe, tally);
            }
        }
    } else {
        for (const TransferTarget& t : transferTargets_) {
            boardTarget(t, boarders.data(), count, all, time, safe, tally);
        }
    }
    counters_.departuresBoarded += tally.boarded;
    counters_.labelsDroppedAtOnce += tally.droppedAtOnce;
    counters_.labelsMade += tally.made;
}

}  // namespace trasovnik::searchrun
