// The trip events of a search run: filing a label on a trip's departure with the pruning
// against the labels already there.

#include "engine/search/connections/RunEvents.h"

#include <algorithm>

#include "engine/search/connections/LabelDominance.h"
#include "engine/search/connections/Ranking.h"

namespace trasovnik::searchrun {

std::int32_t RunEvents::labelRank(const Label& l, std::size_t tt, std::int32_t time) const {
    std::int32_t shortfall = l.shortfall;
    if ((l.flags & kFlagWaiting) == 0) {
        shortfall = std::max<std::int32_t>(
            shortfall, params_.record(tt).safeTransfer - static_cast<std::int32_t>(l.sinceArrival));
    }
    return rankOf(time - l.start, l.transfers, l.penalty, shortfall, l.walking);
}

void RunEvents::releaseList(Label* l) {
    while (l != nullptr) {
        Label* next = l->next;
        labels_.release(l);
        l = next;
    }
}

TripEntry* RunEvents::eventAt(std::size_t tt, std::uint32_t trip, std::uint8_t position,
                              std::int32_t tripDay, std::int32_t time) {
    if (time < 0 || time >= end_) {
        return nullptr;
    }
    const std::uint64_t key = keyOf(tt, trip, position, tripDay);
    TripEntry*& found = events_.find(key);
    if (found == nullptr) {
        TripEntry* e = entries_.make();
        e->tripDay = tripDay;
        e->trip = trip;
        e->tt = static_cast<std::uint8_t>(tt);
        e->position = position;
        e->guarded = trips_.of(tt).trip(trip).noRideWithinGroup();
        e->sc = (params_.record(tt).tripFlags[trip] & kTripScNote) != 0;
        SearchBucket& b = buckets_[static_cast<std::size_t>(time)];
        e->next = b.trips;
        b.trips = e;
        found = e;
    }
    return found;
}

LabelValues RunEvents::valuesOf(const Label& l, std::size_t tt, std::int32_t time) const {
    return LabelValues::of(l, labelRank(l, tt, time));
}

void RunEvents::addToEvent(Label* l, std::size_t tt, std::uint32_t trip, std::uint8_t position,
                           std::int32_t tripDay, std::int32_t time) {
    TripEntry* e = eventAt(tt, trip, position, tripDay, time);
    if (e == nullptr) {
        labels_.release(l);
        return;
    }
    const LabelValues v = valuesOf(*l, tt, time);
    if (dominatedAtOnce(*e, v)) {
        ++counters_.labelsDroppedAtOnce;
        labels_.release(l);
        return;
    }
    file(*e, l, v, time);
}

void RunEvents::file(TripEntry& e, Label* l, const LabelValues& v, std::int32_t time) {
    if (e.guarded) {
        fileOn<true>(e, l, v, time);
    } else {
        fileOn<false>(e, l, v, time);
    }
}

template <bool kGuarded>
void RunEvents::fileOn(TripEntry& e, Label* l, const LabelValues& v, std::int32_t time) {
    // Pruning against the labels already waiting on this departure: a waiting label that
    // dominates the newcomer turns it away, and the newcomer releases those it dominates.
    // On a trip that may not be ridden within one stop group, a label that may not yet leave
    // the trip never prunes one that may.
    const bool newLocked = kGuarded && locks_.lockedOnTrip(*l, e.tt, e.trip, e.position);
    bool bestReleased = false;
    std::uint64_t compared = 0;
    Label** link = &e.labels;
    while (*link != nullptr) {
        Label* w = *link;
        ++compared;
        const LabelValues wv{w->start, w->rank, w->packed, w->flags};
        const bool wLocked = kGuarded && locks_.lockedOnTrip(*w, e.tt, e.trip, e.position);
        if (v.rank >= wv.rank) {
            if (dominates<Judged::kAtMinute>(wv, v, time) && (newLocked || !wLocked)) {
                counters_.waitingCompared += compared;
                ++counters_.labelsDropped;
                labels_.release(l);
                if (bestReleased) {
                    chooseBest(e);
                }
                return;
            }
            link = &w->next;
        } else if (dominates<Judged::kAtMinute>(v, wv, time) && (!newLocked || wLocked)) {
            *link = w->next;
            ++counters_.labelsReplaced;
            bestReleased = bestReleased || w == e.best;
            labels_.release(w);
        } else {
            link = &w->next;
        }
    }
    counters_.waitingCompared += compared;
    l->next = nullptr;
    l->rank = v.rank;
    l->packed = v.counters;
    *link = l;
    if (bestReleased) {
        chooseBest(e);
    } else if (e.best == nullptr || v.rank < e.bestValues.rank) {
        e.best = l;
        e.bestValues = v;
    }
}

void RunEvents::chooseBest(TripEntry& e) {
    e.best = nullptr;
    for (Label* w = e.labels; w != nullptr; w = w->next) {
        if (e.best == nullptr || w->rank < e.bestValues.rank) {
            e.best = w;
            e.bestValues = LabelValues{w->start, w->rank, w->packed, w->flags & kValueFlags};
        }
    }
}

}  // namespace trasovnik::searchrun
