#pragma once
// The departures of the days searched over a timetable file in one direction, kept from one
// search to the next: the searches of one day (and the same usable trips) take the lists the
// earlier ones made instead of making them again. A search takes a day's departures for itself
// while it runs and gives them back at its end, so two searches never make lists in the same
// departures at once; the few days searched last are kept.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/search/connections/DayDepartures.h"

namespace trasovnik {

class DayDepartureCache {
public:
    // The index must outlive the cache.
    explicit DayDepartureCache(const StopDepartureIndex& index) : index_(index) {}

    // The departures of `day` for the trips `usable`: those kept, or new ones.
    std::unique_ptr<DayDepartures> take(std::int32_t day,
                                        const std::shared_ptr<const UsableTrips>& usable);
    // Keeps departures taken for later searches, forgetting the longest unused ones beyond
    // kKept.
    void giveBack(std::unique_ptr<DayDepartures> departures);
    // Bytes of the departures kept.
    std::size_t bytes() const;

    // A device searches today, now and then tomorrow, and a search late in the evening reads
    // the next day's departures too: three days cover that without a list made twice, while
    // each day more may hold tens of megabytes of a large city's departures.
    static constexpr std::size_t kKept = 3;

private:
    const StopDepartureIndex& index_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<DayDepartures>> kept_;  // the last given back last
};

}  // namespace trasovnik
