#pragma once
// The departures a search run meets at a stop, over the days of its window: the one place that
// turns the day lists of a timetable (DayDepartures) into departures of the run, with what the
// run keeps of them (the departures of the From stops, those gathered at the stops transfers
// reach).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/search/connections/DepartureCache.h"
#include "engine/search/connections/EventTable.h"
#include "engine/search/connections/RunConstants.h"
#include "engine/search/connections/RunDays.h"
#include "engine/search/connections/RunDeparture.h"
#include "engine/search/connections/SearchCounters.h"
#include "engine/search/connections/StopDepartureIndex.h"

namespace trasovnik::searchrun {

class RunDepartures {
public:
    static constexpr std::uint32_t kNoTrip = 0xFFFFFFFFu;

    explicit RunDepartures(SearchCounters& counters) : counters_(counters) {}

    // The run's window: its start on the timetables' clock and its end relative to the start.
    void setWindow(std::int64_t base, std::int32_t end) {
        base_ = base;
        end_ = end;
    }
    // Timetable `tt` of `files` takes its departures from `index`.
    void setIndex(std::size_t tt, std::size_t files, const StopDepartureIndex& index) {
        index_.resize(files, nullptr);
        index_[tt] = &index;
    }
    // Timetable `tt` of `tripCount` trips takes its days from `cache`, for the trips whose
    // flags in `tripFlags` (which outlive the run) have `usableBit` set.
    void setDays(std::size_t tt, DayDepartureCache& cache,
                 const std::vector<std::uint32_t>& tripFlags, std::uint32_t usableBit,
                 std::size_t tripCount) {
        days_.setFile(tt, cache, tripFlags, usableBit, tripCount);
    }
    const StopDepartureIndex& index(std::size_t tt) const { return *index_[tt]; }

    // The departures of a stop on the days from minute `from` to before `limit` (relative to
    // the run's start).
    struct StopDays {
        const StopDepartureIndex* index = nullptr;
        std::span<const StopDepartureIndex::Group> groups;  // of the stop
        std::int64_t firstDay = 0;
        SmallDays days;
    };
    StopDays stopDays(std::size_t tt, std::uint16_t stop, std::int32_t from, std::int32_t limit);
    // Whether the day lists of a stop from `from` to before `limit` are all made.
    bool stopDaysMade(std::size_t tt, std::uint16_t stop, std::int32_t from, std::int32_t limit);
    // Calls `visit(call, place, departure)` (the index's call and the trip's place in its
    // trips()) for the departures of group `group` (its place in the index's groups of the
    // stop) of `s` from `from` to before `limit`, in the order the search takes them, until it
    // returns false: only those of usable trips that run.
    template <class Visit>
    void forEachOfGroup(const StopDays& s, std::size_t group, std::int32_t from, std::int32_t limit,
                        Visit&& visit) const;
    // The first departure of call `c` of timetable `tt` from `from` to before `limit` (relative
    // to the run's start) by a usable trip that runs, with its place in the index's trips(): the
    // one the group's day lists hold first. Reads the stream and the running bits of its days
    // without making a stop's lists, for stops the search itself may never reach.
    bool firstOfCall(std::size_t tt, const StopDepartureIndex::Call& c, std::int32_t from,
                     std::int32_t limit, Departure& first, std::uint32_t& place);

    // The departures of a From stop over the run's window, by time; gathered on first use.
    const std::vector<Departure>& fromStop(std::size_t tt, std::uint16_t stop);
    // The departures a transfer from a stop reaches at one stop: per group its first one from
    // `earliest` on and those that overtake it (not `excludeTrip` of `fromTt`, the trip just
    // left), by time.
    void gatherBoarding(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                        std::size_t fromTt, std::uint32_t excludeTrip, std::vector<Departure>& out);
    // The departures gatherBoarding finds from `earliest` on at a stop, with no trip left out,
    // gathered once in the run: every stop entry that reaches the stop after the same
    // departure and no later than the next one meets the same ones. They lie in gathered();
    // `gatheredNow` tells whether they were gathered by this call.
    std::span<const Departure> boardingAt(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                                          bool& gatheredNow);
    // Every departure boardingAt gathered since it last started anew.
    const std::vector<Departure>& gathered() const { return gatheredDepartures_; }
    // Starts boardingAt anew once it keeps more than kGatheredLimit departures: the stop entries
    // that meet the same departures come within minutes of one another, so what was gathered
    // long ago is forgotten rather than kept for the whole run. True when it started anew.
    bool forgetOldGathered();
    // Departures boardingAt keeps before it starts anew (8 MB of them): a busy search meets
    // the same stops again and again over an hour or two of its window, and each departure
    // gathered again costs a walk over the stop's departures.
    static constexpr std::size_t kGatheredLimit = 1 << 19;
    // Room kept for what boardingAt gathers, so that the list does not double in size when a
    // gathering takes it past kGatheredLimit.
    static constexpr std::size_t kGatheredRoom = kGatheredLimit + (1 << 13);

private:
    // A departure with its place among the departures of its stop and minute, and the minutes
    // it rides to its trip's last stop.
    struct TiedDeparture {
        Departure d;
        std::uint64_t tie;
        std::int32_t ride;
        std::uint32_t group;  // its group's place among the stop's groups
        bool operator<(const TiedDeparture& o) const {
            return d.time != o.d.time ? d.time < o.d.time : tie < o.tie;
        }
    };
    // Every usable departure that runs at a stop from `from` to before `limit`, by time.
    void allDepartures(std::size_t tt, std::uint16_t stop, std::int32_t from, std::int32_t limit,
                       std::vector<TiedDeparture>& out);
    // The minute of the first departure of a usable trip that runs at a stop from `earliest`
    // on within the run's window; the window's end (or `earliest`, when later) if none.
    // `after` gets a minute up to which no other departure leaves: the next one's, when the
    // same day's list has it (or the window's end), else the departure's own.
    std::int32_t nextDeparture(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                               std::int32_t& after);

    // Where gatherBoarding's walk over a group's departures starts: day `day` of the stop's
    // days (its first with departures), at `first` (the end of that day's list when none
    // leaves from the minute on).
    struct GroupStart {
        std::uint32_t group, day;
        const DayDepartures::Departure* first;
    };
    struct GatheredRange {
        std::uint32_t begin, end;  // range of gatheredDepartures_
        bool known;                // false for a key not yet gathered
    };
    // What orders a gathered departure among those of its stop, and its group there.
    struct GatheredOrder {
        std::uint64_t tie;
        std::uint32_t group;
    };
    // A stop's latest gathering for boardingAt: its range, asked for by arrivals from minute
    // `from` to `next`, the minute it gathered from, and the minute up to which no departure
    // leaves after that one (`after`); none when of an older generation.
    struct LastGathered {
        std::uint32_t begin = 0, end = 0;
        std::int32_t from = 0, next = 0, after = 0;
        std::uint32_t generation = 0;
    };
    LastGathered& lastGatheredAt(std::size_t tt, std::uint16_t stop);

    // gatherBoarding's departures, with their ties and groups, into boardingFound_ by time:
    // of the groups `only` of the stop (their places in its groups), or of all when null.
    void gatherTied(std::size_t tt, std::uint16_t stop, std::int32_t earliest,
                    std::uint32_t exclude, const std::vector<std::uint32_t>* only);
    // Gathers for boardingAt from minute `next` at a stop that `last` gathered from an earlier
    // minute: only the groups whose departures it took leave before `next` are walked again.
    void gatherAfter(std::size_t tt, std::uint16_t stop, std::int32_t next,
                     const LastGathered& last);
    // Appends `t` to what boardingAt gathered, its order beside it.
    void keepGathered(const TiedDeparture& t) {
        gatheredDepartures_.push_back(t.d);
        gatheredOrder_.push_back(GatheredOrder{t.tie, t.group});
    }

    SearchCounters& counters_;
    std::int64_t base_ = 0;
    std::int32_t end_ = 0;
    std::vector<const StopDepartureIndex*> index_;  // per timetable, in the run's direction
    // The departures of the days the run reaches, per timetable.
    RunDays days_;
    // Departures of the From stops over the run's window.
    cOdjezdyHledani fromDepartures_;
    // Working list of gatherBoarding.
    std::vector<TiedDeparture> boardingFound_;
    // The day lists of the stop gatherBoarding walks, side by side: most of a stop's groups
    // have no departure on a day, and each of them is asked of every day.
    std::vector<DayDepartures::Stop> boardingDays_;
    std::vector<GroupStart> boardingStarts_;
    // What boardingAt gathered, by timetable, stop and the minute of the stop's next departure.
    EventTable<GatheredRange> gathered_;
    std::vector<Departure> gatheredDepartures_;
    std::vector<GatheredOrder> gatheredOrder_;  // beside gatheredDepartures_
    // By timetable and stop: its latest gathering, of generation lastGeneration_ or none (all
    // are forgotten with the departures gathered).
    std::vector<std::vector<LastGathered>> lastGathered_;
    std::uint32_t lastGeneration_ = 1;
    // The groups gatherAfter walks again, marked with groupStamp_ among the stop's groups.
    std::vector<std::uint32_t> walkedGroups_, groupMarks_;
    std::uint32_t groupStamp_ = 0;
};

inline RunDepartures::StopDays RunDepartures::stopDays(std::size_t tt, std::uint16_t stop,
                                                       std::int32_t from, std::int32_t limit) {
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
void RunDepartures::forEachOfGroup(const StopDays& s, std::size_t group, std::int32_t from,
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
        const DayDepartures::Departure* const end = list.data() + list.size();
        for (auto it = DayDepartures::firstFrom(list, lowest); it != end; ++it) {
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
