// Labels of a search run in the minute buckets: riding a trip to its next stop where it may be
// left, and what a label does at a stop it reaches.

#include "engine/search/connections/RunSearcher.h"

#include <algorithm>

#include "engine/search/connections/Ranking.h"

namespace trasovnik::searchrun {

void Searcher::processStopEntry(StopEntry* e, std::int32_t time) {
    ++counters_.stopEntries;
    const std::size_t tt = e->tt;
    const std::uint32_t f = stopFlagsOf(tt, e->stop);
    const bool atVia = (f & kStopVia) != 0;
    const bool viaRide = atVia && params_.record(tt).transferRequiredAtVia == 0;
    const std::size_t n = trips_.of(tt).stopCount(e->trip);
    const bool further = static_cast<std::size_t>(e->position) + 1 < n;
    std::int32_t departTime = 0;
    if (further) {
        departTime = trips_.relative(e->tripDay, trips_.departureTau(tt, e->trip, e->position));
    }
    std::vector<Label*>& arrived = entryLabels_;
    arrived.clear();
    for (Label* l = e->labels; l != nullptr; l = l->next) {
        arrived.push_back(l);
    }
    e->labels = nullptr;
    // Each label is offered at a To stop; those that may change here change together, so that
    // the departures are gathered and their events found once for all of them; then each goes
    // on with its trip. What a label does at one event never depends on what another does at
    // a different one, so only the order within each event and the order in which events are
    // made (the order of a minute's events) must stay as if every label did all three in turn.
    std::vector<Label*>& changing = changingLabels_;
    changing.clear();
    for (Label* l : arrived) {
        if (viaRide) {
            l->flags |= kFlagVia;
        }
        const bool leave = mayLeave(*l, *e);
        if ((f & kStopTo) != 0 && leave) {
            offer(*l, *e, time);
        }
        if (l->transfers < work_.maxTransfers && leave) {
            changing.push_back(l);
        }
    }
    auto goOn = [&](Label* l) {
        if (further) {
            l->sinceArrival = cap255(l->sinceArrival + (departTime - time));
            events_.addToEvent(l, tt, e->trip, e->position, e->tripDay, departTime);
        } else {
            events_.release(l);
        }
    };
    std::size_t goneOn = 0;
    if (!changing.empty()) {
        // The first label makes the trip's next event before a later label's changes make the
        // events of their departures.
        if (changing.front() != arrived.front()) {
            goOn(arrived.front());
            goneOn = 1;
        }
        transfers_.changesFrom(changing, *e, time, atVia);
    }
    for (; goneOn < arrived.size(); ++goneOn) {
        goOn(arrived[goneOn]);
    }
}

void Searcher::processTripEntry(TripEntry* e, std::int32_t time) {
    ++counters_.tripEntries;
    const std::size_t tt = e->tt;
    const std::uint32_t t = e->trip;
    const std::size_t n = trips_.of(tt).stopCount(t);
    const bool viaRideAllowed = params_.record(tt).transferRequiredAtVia == 0;
    bool passedVia = false;
    std::size_t q2 = e->position + 1;
    for (; q2 < n && !trips_.mayAlight(tt, t, q2); ++q2) {
        if (viaRideAllowed && (stopFlagsOf(tt, trips_.stopOf(tt, t, q2)) & kStopVia) != 0) {
            passedVia = true;
        }
    }
    Label* list = e->labels;
    e->labels = nullptr;
    if (q2 >= n) {
        events_.releaseList(list);
        return;
    }
    const std::int32_t arrival = trips_.relative(e->tripDay, trips_.arrivalTau(tt, t, q2));
    if (arrival >= endRel_ || arrival < time) {
        events_.releaseList(list);
        return;
    }
    const std::uint16_t stop = trips_.stopOf(tt, t, q2);
    const std::int32_t safe = params_.record(tt).safeTransfer;
    Label* kept = nullptr;
    Label** tail = &kept;
    while (list != nullptr) {
        Label* l = list;
        list = list->next;
        if ((l->flags & kFlagWaiting) != 0) {
            PathNode* board = nodes_.make();
            *board = PathNode{l->node,
                              time,
                              e->tripDay,
                              t,
                              e->position,
                              trips_.stopOf(tt, t, e->position),
                              static_cast<std::uint8_t>(tt),
                              PathNode::kBoard,
                              l->walkPending};
            l->node = board;
            l->flags &= ~kFlagWaiting;
            l->walkPending = 0;
        }
        if (passedVia) {
            l->flags |= kFlagVia;
        }
        l->sinceArrival = cap255(l->sinceArrival + (arrival - time));
        const std::int32_t o = arrival - l->start;
        const std::int32_t sf = std::max<std::int32_t>(l->shortfall, safe - l->sinceArrival);
        const Journey j{l->start,
                        o,
                        l->transfers,
                        l->penalty,
                        sf,
                        l->walking,
                        rankOf(o, l->transfers, l->penalty, sf, l->walking),
                        (l->flags & kFlagSc) != 0,
                        (l->flags & kFlagBus) != 0};
        if (!selection_.accepted(j)) {
            ++counters_.labelsRuledOut;
            events_.release(l);
            continue;
        }
        l->next = nullptr;
        *tail = l;
        tail = &l->next;
    }
    if (kept == nullptr) {
        return;
    }
    StopEntry* s = stopEntries_.make();
    s->labels = kept;
    s->tripDay = e->tripDay;
    s->trip = t;
    s->stop = stop;
    s->tt = static_cast<std::uint8_t>(tt);
    s->position = static_cast<std::uint8_t>(q2);
    Bucket& b = buckets_[static_cast<std::size_t>(arrival)];
    s->next = b.stops;
    b.stops = s;
}

}  // namespace trasovnik::searchrun
