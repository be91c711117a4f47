#include "engine/search/connections/DayDepartureCache.h"

#include <utility>

namespace trasovnik {

std::unique_ptr<DayDepartures> DayDepartureCache::take(
    std::int32_t day, const std::shared_ptr<const UsableTrips>& usable) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if ((*it)->day() == day && (*it)->usable() == *usable) {
                std::unique_ptr<DayDepartures> found = std::move(*it);
                kept_.erase(it);
                return found;
            }
        }
    }
    return std::make_unique<DayDepartures>(index_, day, usable);
}

void DayDepartureCache::giveBack(std::unique_ptr<DayDepartures> departures) {
    if (!departures) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    kept_.push_back(std::move(departures));
    if (kept_.size() > kKept) {
        kept_.erase(kept_.begin());
    }
}

std::size_t DayDepartureCache::bytes() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t total = 0;
    for (const auto& d : kept_) {
        total += d->bytes();
    }
    return total;
}

}  // namespace trasovnik
