// The departures a search run meets at a stop: those of the From stops for seeding, those a
// transfer reaches, and the first ones of a stream for the reach check.

#include "engine/search/connections/RunDepartures.h"

#include <algorithm>

#include "engine/data/EngineException.h"

namespace trasovnik::searchrun {

const std::vector<Departure>& RunDepartures::fromStop(std::size_t tt, std::uint16_t stop) {
    return fromDepartures_.of(tt, stop, [&] {
        std::vector<TiedDeparture> tied;
        allDepartures(tt, stop, 0, end_, tied);
        std::vector<Departure> list;
        list.reserve(tied.size());
        for (const TiedDeparture& t : tied) {
            list.push_back(t.d);
        }
        return list;
    });
}

bool RunDepartures::stopDaysMade(std::size_t tt, std::uint16_t stop, std::int32_t from,
                                 std::int32_t limit) {
    if (from >= limit) {
        return true;
    }
    const std::int64_t lastDay = floorDiv(base_ + limit - 1, kMinutesPerDay);
    for (std::int64_t day = floorDiv(base_ + from, kMinutesPerDay); day <= lastDay; ++day) {
        if (!days_.of(tt, day).made(stop)) {
            return false;
        }
    }
    return true;
}

bool RunDepartures::firstOfCall(std::size_t tt, const StopDepartureIndex::Call& c,
                                std::int32_t from, std::int32_t limit, Departure& first,
                                std::uint32_t& place) {
    if (from >= limit) {
        return false;
    }
    const StopDepartureIndex& index = *index_[tt];
    const std::vector<std::int16_t>& keys = index.keys();
    const std::vector<std::uint32_t>& tripList = index.trips();
    // A trip of the stream that starts on day D departs at D × 1440 + offset + key, the run's
    // minute `time` at base_ + time. Within a day's list the departures come by minute, then by
    // the stop's order of departures at one minute; the first of the call is the least of both.
    const std::int64_t firstDay = floorDiv(base_ + from - index.lastMinute(c), kMinutesPerDay);
    const std::int64_t lastDay = floorDiv(base_ + limit - 1 - index.firstMinute(c), kMinutesPerDay);
    bool found = false;
    std::int64_t bestTime = 0;
    std::uint64_t bestTie = 0;
    // Whether a trip runs is the same in the departures of every day: those of the day the
    // first departure examined leaves on are asked, and keep what they learn of the stream.
    DayDepartures* known = nullptr;
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        const std::int64_t start = d * kMinutesPerDay + c.offset - base_;  // time of key 0
        if (found && start + keys[c.begin] > bestTime) {
            break;  // the days after it depart later still
        }
        const auto tripDay = static_cast<std::int32_t>(d);
        // Once a day's first departure is no sooner than `from`, so are all the day's.
        auto at = c.begin;
        if (start + keys[at] < from) {
            at = static_cast<std::uint32_t>(
                std::lower_bound(keys.begin() + c.begin, keys.begin() + c.end, from - start,
                                 [](std::int16_t k, std::int64_t v) { return k < v; }) -
                keys.begin());
        }
        if (at >= c.end || start + keys[at] >= limit) {
            continue;
        }
        if (known == nullptr) {
            known = &days_.of(tt, floorDiv(base_ + start + keys[at], kMinutesPerDay));
        }
        // Only the departures of trips that run are read.
        for (at = known->nextRunning(at, c.end, tripDay); at < c.end;
             at = known->nextRunning(at + 1, c.end, tripDay)) {
            const std::int64_t time = start + keys[at];
            if (time >= limit || (found && time > bestTime)) {
                break;
            }
            const std::uint64_t tie = index.tieOf(c, at);
            if (!found || time < bestTime || tie < bestTie) {
                found = true;
                bestTime = time;
                bestTie = tie;
                first =
                    Departure{static_cast<std::int32_t>(time), tripList[at], tripDay, c.position};
                place = at;
            }
        }
    }
    return found;
}

void RunDepartures::gatherBoarding(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                                   std::size_t fromTt, std::uint32_t excludeTrip,
                                   std::vector<Departure>& out) {
    gatherTied(tt, stop, earliest, tt == fromTt ? excludeTrip : kNoTrip, nullptr);
    for (const TiedDeparture& t : boardingFound_) {
        out.push_back(t.d);
    }
}

void RunDepartures::gatherTied(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                               std::uint32_t exclude, const std::vector<std::uint32_t>* only) {
    std::vector<TiedDeparture>& found = boardingFound_;
    found.clear();
    // However long the wait, a departure within the run's window may be the only way on.
    const std::int32_t limit = end_;
    if (earliest >= limit) {
        return;
    }
    // Per group of the stop (trips over the same stops in the same direction), its first
    // departure from `earliest` on, and each later one that reaches the trip's last stop sooner
    // than those taken (it overtakes them), in the order of the stop's departures (the
    // journeys' pruning may depend on that order). The day lists hold only the departures that
    // run and may be used, in that order.
    const StopDepartureIndex& index = *index_[tt];
    const std::span<const StopDepartureIndex::Group> groups = index.groupsAt(stop);
    const StopDays days = stopDays(tt, stop, earliest, limit);
    const std::vector<std::int16_t>& keys = index.keys();
    const std::uint32_t* const trips = index.trips().data();
    std::vector<DayDepartures::Stop>& dayStops = boardingDays_;
    dayStops.clear();
    for (std::size_t i = 0; i < days.days.size(); ++i) {
        dayStops.push_back(days.days[i]);
    }
    const std::size_t dayCount = dayStops.size();
    // Where each group's walk starts: its first day with departures, and there its first
    // departure from `earliest` on. Each group's departures, calls and trips lie apart in
    // memory, so what the walk reads first is fetched for all groups before any is walked:
    // first the place in the list the first departure likely lies at, then, once found, its
    // call, trip and start key.
    std::vector<GroupStart>& starts = boardingStarts_;
    starts.clear();
    const auto dayBaseOf = [&](std::size_t i) {
        return (days.firstDay + static_cast<std::int64_t>(i)) * kMinutesPerDay - base_;
    };
    const std::size_t walked = only == nullptr ? groups.size() : only->size();
    for (std::size_t j = 0; j < walked; ++j) {
        const std::size_t k = only == nullptr ? j : (*only)[j];
        for (std::size_t i = 0; i < dayCount; ++i) {
            const std::span<const DayDepartures::Departure> list = dayStops[i].group(k);
            if (!list.empty()) {
                __builtin_prefetch(DayDepartures::likelyFrom(list, earliest - dayBaseOf(i)));
                starts.push_back(GroupStart{static_cast<std::uint32_t>(k),
                                            static_cast<std::uint32_t>(i), nullptr});
                break;
            }
        }
    }
    for (GroupStart& start : starts) {
        const std::span<const DayDepartures::Departure> list =
            dayStops[start.day].group(start.group);
        start.first = DayDepartures::firstFrom(list, earliest - dayBaseOf(start.day));
        if (start.first != list.data() + list.size()) {
            __builtin_prefetch(
                &index.callAt(groups[start.group].begin + start.first->callInGroup()));
            __builtin_prefetch(trips + start.first->place);
            __builtin_prefetch(keys.data() + start.first->place);
        }
    }
    for (const GroupStart& start : starts) {
        const std::size_t k = start.group;
        const std::int32_t spread = groups[k].rideSpread;
        const std::uint32_t callsBegin = groups[k].begin;
        bool taken = false;
        // Once one is taken, a later departure overtakes the taken ones only before `stopAt`
        // and when it reaches the last stop before `soonest`.
        std::int32_t stopAt = limit, soonest = 0;
        // The same departures, in the same order, as forEachOfGroup visits, but the call and
        // the trip's day are looked up only for those that are taken.
        for (std::size_t i = start.day; i < dayCount; ++i) {
            const std::span<const DayDepartures::Departure> list = dayStops[i].group(k);
            if (list.empty()) {
                continue;
            }
            const std::int64_t day = days.firstDay + static_cast<std::int64_t>(i);
            const std::int64_t dayBase = dayBaseOf(i);
            const DayDepartures::Departure* const end = list.data() + list.size();
            const DayDepartures::Departure* it =
                i == start.day ? start.first : DayDepartures::firstFrom(list, earliest - dayBase);
            for (; it != end; ++it) {
                const std::int64_t time = dayBase + it->minute();
                if (time >= stopAt) {
                    goto nextGroup;
                }
                const std::uint32_t trip = trips[it->place];
                if (trip == exclude) {
                    continue;
                }
                const StopDepartureIndex::Call& c = index.callAt(callsBegin + it->callInGroup());
                const auto t = static_cast<std::int32_t>(time);
                if (taken && t + c.ride >= soonest) {
                    continue;
                }
                found.push_back(TiedDeparture{
                    Departure{t, trip, DayDepartures::tripDayOf(day, *it, c, keys), c.position},
                    index.tieOf(c, it->place), c.ride, static_cast<std::uint32_t>(k)});
                soonest = t + c.ride;
                if (!taken) {
                    taken = true;
                    // From this minute on no departure can overtake the first; with no
                    // spread, none can at all.
                    if (spread == 0) {
                        goto nextGroup;
                    }
                    stopAt = std::min(limit, t + spread);
                }
                stopAt = std::min(stopAt, soonest);
            }
        }
    nextGroup:;
    }
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
    }
}

void RunDepartures::gatherAfter(std::size_t tt, std::uint16_t stop, std::int32_t next,
                                const LastGathered& last) {
    // The earlier gathering's departures come by time: those before `next` come first. Their
    // groups are walked again from `next`; every other group's departures stay as they were,
    // as none of its departures lies between the two minutes.
    std::uint32_t kept = last.begin;
    while (kept < last.end && gatheredDepartures_[kept].time < next) {
        ++kept;
    }
    const std::size_t groups = index_[tt]->groupsAt(stop).size();
    if (groupMarks_.size() < groups) {
        groupMarks_.resize(groups, 0);
    }
    if (++groupStamp_ == 0) {
        std::fill(groupMarks_.begin(), groupMarks_.end(), 0);
        groupStamp_ = 1;
    }
    walkedGroups_.clear();
    for (std::uint32_t q = last.begin; q < kept; ++q) {
        const std::uint32_t g = gatheredOrder_[q].group;
        if (groupMarks_[g] != groupStamp_) {
            groupMarks_[g] = groupStamp_;
            walkedGroups_.push_back(g);
        }
    }
    gatherTied(tt, stop, next, kNoTrip, &walkedGroups_);
    // The departures kept and those walked again, merged in the order a whole gathering sorts
    // them. Copies, as the list may move while it grows.
    const std::vector<TiedDeparture>& found = boardingFound_;
    std::size_t f = 0;
    for (std::uint32_t q = kept; q < last.end; ++q) {
        const GatheredOrder o = gatheredOrder_[q];
        if (groupMarks_[o.group] == groupStamp_) {
            continue;
        }
        const TiedDeparture kept{gatheredDepartures_[q], o.tie, 0, o.group};
        while (f < found.size() && found[f] < kept) {
            keepGathered(found[f++]);
        }
        keepGathered(kept);
    }
    for (; f < found.size(); ++f) {
        keepGathered(found[f]);
    }
}

void RunDepartures::allDepartures(std::size_t tt, std::uint16_t stop, std::int32_t from,
                                  std::int32_t limit, std::vector<TiedDeparture>& out) {
    const StopDepartureIndex& index = *index_[tt];
    const std::size_t groups = index.groupsAt(stop).size();
    const StopDays days = stopDays(tt, stop, from, limit);
    for (std::size_t k = 0; k < groups; ++k) {
        forEachOfGroup(
            days, k, from, limit,
            [&](const StopDepartureIndex::Call& c, std::uint32_t place, const Departure& d) {
                out.push_back(
                    TiedDeparture{d, index.tieOf(c, place), c.ride, static_cast<std::uint32_t>(k)});
                return true;
            });
    }
    std::sort(out.begin(), out.end());
}

std::int32_t RunDepartures::nextDeparture(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                                          std::int32_t& after) {
    after = earliest;
    if (earliest >= end_) {
        return earliest;
    }
    // Day by day, so that the stop's lists of later days are neither looked up nor made when
    // an earlier day has the departure.
    const std::int64_t lastDay = floorDiv(base_ + end_ - 1, kMinutesPerDay);
    for (std::int64_t day = floorDiv(base_ + earliest, kMinutesPerDay); day <= lastDay; ++day) {
        const std::span<const std::int16_t> minutes = days_.of(tt, day).at(stop).minutes();
        const std::int64_t dayBase = day * kMinutesPerDay - base_;
        auto it = std::lower_bound(minutes.begin(), minutes.end(), earliest - dayBase);
        if (it != minutes.end()) {
            const auto next =
                static_cast<std::int32_t>(std::min<std::int64_t>(dayBase + *it, end_));
            // The departure after it, when the day's list has one: none leaves in between.
            const std::int16_t minute = *it;
            while (it != minutes.end() && *it == minute) {
                ++it;
            }
            after = it != minutes.end()
                        ? static_cast<std::int32_t>(std::min<std::int64_t>(dayBase + *it, end_))
                        : next;
            return next;
        }
    }
    after = end_;
    return end_;
}

RunDepartures::LastGathered& RunDepartures::lastGatheredAt(std::size_t tt, std::uint16_t stop) {
    if (lastGathered_.size() <= tt) {
        lastGathered_.resize(index_.size());
    }
    std::vector<LastGathered>& atStops = lastGathered_[tt];
    if (atStops.empty()) {
        atStops.resize(index_[tt]->stopCount());
    }
    if (stop >= atStops.size()) {
        raiseEngine(ENGINE_EXC_INDEX);
    }
    return atStops[stop];
}

std::span<const Departure> RunDepartures::boardingAt(std::size_t tt, std::uint16_t stop,
                                                     std::int32_t earliest, bool& gatheredNow) {
    // Whoever reaches the stop before its next departure meets the same departures as one
    // who reaches it just in time for that one: they are gathered once, under its minute.
    // Arrivals at a stop mostly come later and later, so the stop's latest gathering answers
    // one that comes no sooner and no later than the departure it was gathered from.
    LastGathered& last = lastGatheredAt(tt, stop);
    const bool lastKnown = last.generation == lastGeneration_;
    if (lastKnown && last.from <= earliest && earliest <= last.next) {
        gatheredNow = false;
        return {gatheredDepartures_.data() + last.begin, gatheredDepartures_.data() + last.end};
    }
    // One that comes after that departure and no later than the one after it meets the
    // departures from that one on.
    std::int32_t next = 0, after = 0;
    if (lastKnown && last.next < earliest && earliest <= last.after) {
        next = last.after;
        after = last.after;
    } else {
        next = nextDeparture(tt, stop, earliest, after);
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(tt) << 48) |
                              (static_cast<std::uint64_t>(stop) << 32) |
                              static_cast<std::uint32_t>(next);
    GatheredRange& range = gathered_.find(key);
    gatheredNow = !range.known;
    if (!range.known) {
        if (gatheredDepartures_.capacity() < kGatheredRoom) {
            gatheredDepartures_.reserve(kGatheredRoom);
        }
        if (gatheredOrder_.capacity() < kGatheredRoom) {
            gatheredOrder_.reserve(kGatheredRoom);
        }
        range.known = true;
        range.begin = static_cast<std::uint32_t>(gatheredDepartures_.size());
        // A stop is met again and again as the run's minutes go by: what was gathered there
        // last, from an earlier minute, gives most of what is gathered now.
        if (lastKnown && last.next < next) {
            gatherAfter(tt, stop, next, last);
        } else {
            gatherTied(tt, stop, next, kNoTrip, nullptr);
            for (const TiedDeparture& t : boardingFound_) {
                keepGathered(t);
            }
        }
        range.end = static_cast<std::uint32_t>(gatheredDepartures_.size());
        ++counters_.gathers;
        counters_.departuresGathered += range.end - range.begin;
    }
    last = LastGathered{range.begin, range.end, earliest, next, after, lastGeneration_};
    return {gatheredDepartures_.data() + range.begin, gatheredDepartures_.data() + range.end};
}

bool RunDepartures::forgetOldGathered() {
    if (gatheredDepartures_.size() <= kGatheredLimit) {
        return false;
    }
    gathered_.clear();
    gatheredDepartures_.clear();
    gatheredOrder_.clear();
    if (++lastGeneration_ == 0) {
        lastGathered_.clear();
        lastGeneration_ = 1;
    }
    return true;
}

}  // namespace trasovnik::searchrun
