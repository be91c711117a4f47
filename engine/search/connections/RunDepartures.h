#pragma once
// Walking the departures of a stop's groups over the days of a search run's window: the one
// place that turns the day lists of a timetable (DayDepartures) into departures of the run.

#include <algorithm>

#include "engine/search/connections/RunSearcher.h"

namespace trasovnik::searchrun {

inline Searcher::StopDays Searcher::stopDays(std::size_t tt, std::uint16_t stop, std::int32_t from,
                                             std::int32_t limit) {
    StopDays s;
    s.index = index_[tt];
    s.groups = s.index->groupsAt(stop);
    if (from >= limit) {
        return s;
    }
    s.firstDay = floorDiv(base_ + from, kMinutesPerDay);
    const std::int64_t lastDay = floorDiv(base_ + limit - 1, kMinutesPerDay);
    for (std::int64_t day = s.firstDay; day <= lastDay; ++day) {
        s.days.push_back(days_.of(tt, day).at(stop));
    }
    return s;
}

template <class Visit>
void Searcher::forEachOfGroup(const StopDays& s, std::size_t group, std::int32_t from,
                              std::int32_t limit, Visit&& visit) const {
    const StopDepartureIndex& index = *s.index;
    const std::uint32_t callsBegin = s.groups[group].begin;
    const std::vector<std::int16_t>& keys = index.keys();
    const std::uint32_t* trips = index.trips().data();
    for (std::size_t i = 0; i < s.days.size(); ++i) {
        const std::span<const DayDepartures::Departure> list = s.days[i].group(group);
        if (list.empty()) {
            continue;
        }
        const std::int64_t day = s.firstDay + static_cast<std::int64_t>(i);
        // A departure of the day leaves at dayBase + its minute, relative to the run's start.
        const std::int64_t dayBase = day * kMinutesPerDay - base_;
        const std::int64_t lowest = from - dayBase;
        auto it = lowest <= 0 ? list.begin()
                              : std::lower_bound(list.begin(), list.end(), lowest,
                                                 [](const DayDepartures::Departure& d,
                                                    std::int64_t v) { return d.minute() < v; });
        for (; it != list.end(); ++it) {
            const std::int64_t time = dayBase + it->minute();
            if (time >= limit) {
                return;
            }
            const StopDepartureIndex::Call& c = index.callAt(callsBegin + it->callInGroup());
            const Departure d{static_cast<std::int32_t>(time), trips[it->place],
                              DayDepartures::tripDayOf(day, *it, c, keys), c.position};
            if (!visit(c, it->place, d)) {
                return;
            }
        }
    }
}

}  // namespace trasovnik::searchrun
