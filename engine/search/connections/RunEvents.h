#pragma once
// The trip events of a search run and the labels filed on them: an event is a trip's departure
// from one of its stops on one trip day, filed in the minute bucket of its departure, where the
// labels that wait to board or ride the trip there wait. A label filed on an event is pruned
// against those already waiting there by the label dominance.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/data/SearchParameters.h"
#include "engine/search/connections/EventTable.h"
#include "engine/search/connections/RecordPool.h"
#include "engine/search/connections/RunLabels.h"
#include "engine/search/connections/RunTrips.h"
#include "engine/search/connections/SearchCounters.h"

namespace trasovnik::searchrun {

// Whether a label on a trip that may not be ridden within one stop group (waiting to board it
// at a position, or riding it) could not yet leave it there.
class TripLocks {
public:
    virtual bool lockedOnTrip(const Label& l, std::size_t tt, std::uint32_t trip,
                              std::size_t position) = 0;

protected:
    ~TripLocks() = default;
};

class RunEvents {
public:
    RunEvents(RunPages& pages, SearchCounters& counters, std::vector<SearchBucket>& buckets,
              cParametryHledani& params, const RunTrips& trips, TripLocks& locks)
        : counters_(counters),
          buckets_(buckets),
          params_(params),
          trips_(trips),
          locks_(locks),
          labels_(pages),
          entries_(pages) {}

    // Events lie from minute 0 to before `end`, relative to the run's start.
    void setEnd(std::int32_t end) { end_ = end; }

    Label* makeLabel() { return labels_.make(); }
    Label* makeLabel(const Label& l) { return labels_.make(l); }
    void release(Label* l) { labels_.release(l); }
    // Releases a list of labels linked by `next`.
    void releaseList(Label* l);

    // The event of a trip at a position on a trip day, made when new; null when `time` lies
    // outside the run's window.
    TripEntry* eventAt(std::size_t tt, std::uint32_t trip, std::uint8_t position,
                       std::int32_t tripDay, std::int32_t time);
    // Brings where eventAt() looks for that event into the processor's cache (see
    // EventTable::prefetch).
    void prefetchEvent(std::size_t tt, std::uint32_t trip, std::uint8_t position,
                       std::int32_t tripDay) const {
        events_.prefetch(keyOf(tt, trip, position, tripDay));
    }
    // The event of a trip at a position on a trip day when it is made, else null; makes none.
    TripEntry* knownEvent(std::size_t tt, std::uint32_t trip, std::uint8_t position,
                          std::int32_t tripDay) const {
        TripEntry* const* found = events_.peek(keyOf(tt, trip, position, tripDay));
        return found != nullptr ? *found : nullptr;
    }
    // Files label `l` on its event, pruned against the labels waiting there (released when
    // they turn it away).
    void addToEvent(Label* l, std::size_t tt, std::uint32_t trip, std::uint8_t position,
                    std::int32_t tripDay, std::int32_t time);
    // Files label `l` with values `v` on event `e` at minute `time`.
    void file(TripEntry& e, Label* l, const LabelValues& v, std::int32_t time);
    // The event's minute has come: no label is filed on it any more.
    void close(const TripEntry& e) { events_.erase(keyOf(e.tt, e.trip, e.position, e.tripDay)); }
    void release(TripEntry* e) { entries_.release(e); }

private:
    static std::uint64_t keyOf(std::size_t tt, std::uint32_t trip, std::uint8_t position,
                               std::int32_t tripDay) {
        return (static_cast<std::uint64_t>(tt) << 56) ^ (static_cast<std::uint64_t>(trip) << 24) ^
               (static_cast<std::uint64_t>(position) << 16) ^
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(tripDay));
    }
    std::int32_t labelRank(const Label& l, std::size_t tt, std::int32_t time) const;
    LabelValues valuesOf(const Label& l, std::size_t tt, std::int32_t time) const;
    // file() on an event whose trip may not (kGuarded) or may be ridden within one stop group.
    template <bool kGuarded>
    void fileOn(TripEntry& e, Label* l, const LabelValues& v, std::int32_t time);
    // Makes the lowest-ranked waiting label the event's best again.
    void chooseBest(TripEntry& e);

    SearchCounters& counters_;
    std::vector<SearchBucket>& buckets_;
    cParametryHledani& params_;
    const RunTrips& trips_;
    TripLocks& locks_;
    std::int32_t end_ = 0;
    RecordPool<Label> labels_;
    RecordPool<TripEntry> entries_;
    EventTable<TripEntry*> events_;
};

}  // namespace trasovnik::searchrun
