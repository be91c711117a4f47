#pragma once
// The departures of one day at the stops of a timetable file, in the direction of a search,
// by the groups of the file's departure index: only those of trips the search may use and that
// run, each group's in the order the search takes them (by minute, then by the stop's order of
// departures at one minute). The first departure of a group at or after a minute is then one
// binary search, the later ones the entries that follow, and the next day's list goes on where
// this one ends; no departure is tested against a calendar while a search runs.
//
// A departure belongs to the day on which it leaves the stop (in the search's direction: the
// mirrored day of an arrival search), whichever day its trip started on. A stop's lists are
// made the first time a search asks for them and kept for every later search of the same day
// and usable trips (DayDepartureCache).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/data/DayNumber.h"
#include "engine/search/connections/StopDepartureIndex.h"

namespace trasovnik {

// Which trips of a file a search may use: a bit per trip.
using UsableTrips = std::vector<std::uint64_t>;

class DayDepartures {
public:
    // 8 bytes: the trip is index.trips()[place]; its call the group's call callInGroup(), which
    // gives the position; the day the trip started is the one on which it leaves at minute()
    // (tripDayOf).
    struct Departure {
        static constexpr unsigned kCallBits = 21;
        std::uint32_t place;  // the trip's place in the index's trips()
        std::uint32_t stamp;  // the minute of this day (0 to 1439), then the call in the group
        std::int32_t minute() const { return static_cast<std::int32_t>(stamp >> kCallBits); }
        std::uint32_t callInGroup() const { return stamp & ((1u << kCallBits) - 1); }
    };
    // Where in a group's departures (ordered by minute) the first at or after `minute` is
    // likely to lie, were they spread evenly over the day: firstFrom() looks there first, so a
    // caller that will look in many lists fetches these places into the processor's cache
    // beforehand.
    static const Departure* likelyFrom(std::span<const Departure> list, std::int64_t minute) {
        if (minute <= 0) {
            return list.data();
        }
        if (minute >= kMinutesPerDay) {
            return list.data() + list.size();
        }
        return list.data() + list.size() * static_cast<std::size_t>(minute) / kMinutesPerDay;
    }
    // The first of a group's departures (ordered by minute) at or after `minute`, which may lie
    // before or after the day's minutes. Searched from likelyFrom() outwards in growing steps,
    // then by halves within the last step.
    static const Departure* firstFrom(std::span<const Departure> list, std::int64_t minute) {
        if (minute <= 0) {
            return list.data();
        }
        const auto before = [](const Departure& d, std::int64_t v) { return d.minute() < v; };
        const std::size_t size = list.size();
        const Departure* const data = list.data();
        const auto likely = static_cast<std::size_t>(likelyFrom(list, minute) - data);
        // The answer lies in [low, high]; `high` is the size or a departure at or after it.
        std::size_t low = 0, high = size;
        if (likely < size && data[likely].minute() < minute) {
            low = likely + 1;
            for (std::size_t step = 1;; step *= 2) {
                const std::size_t probe = likely + step;
                if (probe >= size) {
                    break;
                }
                if (data[probe].minute() >= minute) {
                    high = probe;
                    break;
                }
                low = probe + 1;
            }
        } else {
            high = likely;
            for (std::size_t step = 1;; step *= 2) {
                if (step > likely) {
                    break;
                }
                const std::size_t probe = likely - step;
                if (data[probe].minute() < minute) {
                    low = probe + 1;
                    break;
                }
                high = probe;
            }
        }
        return std::lower_bound(data + low, data + high, minute, before);
    }

    // `day` counts in the index's direction (mirrored days for a mirrored index). The index
    // and the usable trips must outlive the departures.
    DayDepartures(const StopDepartureIndex& index, std::int32_t day,
                  std::shared_ptr<const UsableTrips> usable);

    // The departures of the groups of one stop; valid until another stop's are made.
    class Stop {
    public:
        Stop() = default;
        Stop(const std::uint32_t* bounds, const Departure* entries,
             std::span<const std::int16_t> minutes)
            : bounds_(bounds), entries_(entries), minutes_(minutes) {}
        // The departures of group `group` (its place in index.groupsAt(stop)).
        std::span<const Departure> group(std::size_t group) const {
            return {entries_ + bounds_[group], entries_ + bounds_[group + 1]};
        }
        // The minutes of all the stop's departures, in order.
        std::span<const std::int16_t> minutes() const { return minutes_; }

    private:
        const std::uint32_t* bounds_ = nullptr;
        const Departure* entries_ = nullptr;
        std::span<const std::int16_t> minutes_;
    };

    std::int32_t day() const { return day_; }
    const UsableTrips& usable() const { return *usable_; }
    // The departures of a stop, made when first asked for.
    Stop at(std::uint16_t stop) {
        if (stop >= stopBounds_.size()) {
            raiseStop();
        }
        if (stopBounds_[stop] == kUnmade) {
            make(stop);
        }
        const std::uint32_t* bounds = bounds_.data() + stopBounds_[stop];
        const std::size_t groups = bounds[-1];
        return Stop(bounds, entries_.data(),
                    {minutes_.data() + bounds[0], minutes_.data() + bounds[groups]});
    }
    // Whether the departures of a stop are made.
    bool made(std::uint16_t stop) const {
        return stop < stopBounds_.size() && stopBounds_[stop] != kUnmade;
    }
    std::span<const Departure> of(std::uint16_t stop, std::size_t group) {
        return at(stop).group(group);
    }
    // The day on which the trip of `d`, of call `c`, started (in the index's direction).
    std::int32_t tripDayOf(const Departure& d, const StopDepartureIndex::Call& c) const {
        return tripDayOf(day_, d, c, index_.keys());
    }
    static std::int32_t tripDayOf(std::int64_t day, const Departure& d,
                                  const StopDepartureIndex::Call& c,
                                  const std::vector<std::int16_t>& keys) {
        // It left at day × 1440 + minute = trip day × 1440 + offset + key.
        const std::int64_t start = day * kMinutesPerDay + d.minute() - c.offset - keys[d.place];
        return static_cast<std::int32_t>(start >= 0
                                             ? start / kMinutesPerDay
                                             : -((-start + kMinutesPerDay - 1) / kMinutesPerDay));
    }
    // Whether trip `t` that started on day `tripDay` (in the index's direction) runs then and
    // may be used; for a trip day near this day's, from bits learnt 64 trips at a time.
    bool running(std::uint32_t t, std::int32_t tripDay) {
        return running(runsOn(tripDay), t, tripDay);
    }
    // The first place from `place` to before `end` of the index's trips() whose trip started
    // on `tripDay` (in the index's direction) runs then and may be used; `end` when none. Near
    // this day, places are skipped 64 at a time by bits learnt for them, so that a stream's
    // departures that do not run are not read.
    std::uint32_t nextRunning(std::uint32_t place, std::uint32_t end, std::int32_t tripDay);
    // Bytes the departures hold.
    std::size_t bytes() const;

private:
    struct RunsOnDay;
    // The same with what is known of the trips of the day (runsOn(tripDay)).
    bool running(RunsOnDay* known, std::uint32_t t, std::int32_t tripDay) {
        if (known == nullptr) {
            return runs(t, tripDay);
        }
        const std::uint32_t word = t / 64;
        if (word >= known->known.size()) {
            return false;
        }
        if (known->known[word] == 0) {
            learn(*known, word, tripDay);
        }
        return ((known->runs[word] >> (t % 64)) & 1) != 0;
    }
    static constexpr std::uint32_t kUnmade = 0xFFFFFFFFu;
    // Whether trip `t` that started on day `tripDay` (in the index's direction) runs then and
    // may be used.
    bool runs(std::uint32_t t, std::int32_t tripDay) const;
    // What is known of the trips that start on `tripDay`; null for a day far from this one.
    RunsOnDay* runsOn(std::int32_t tripDay);
    // Learns which of the 64 trips of `word` run on `tripDay`.
    void learn(RunsOnDay& r, std::uint32_t word, std::int32_t tripDay) const;
    void make(std::uint16_t stop);
    [[noreturn]] static void raiseStop();

    const StopDepartureIndex& index_;
    std::int32_t day_;
    std::shared_ptr<const UsableTrips> usable_;
    // Per stop: where its groups' bounds begin in bounds_, or kUnmade.
    std::vector<std::uint32_t> stopBounds_;
    // Per made stop the number of its groups, then per group the begin of its entries, and the
    // end of the stop's last group.
    std::vector<std::uint32_t> bounds_;
    std::vector<Departure> entries_;
    // Beside the entries, from the stop's first entry to its last: the minutes of all its
    // departures in order, whatever their group.
    std::vector<std::int16_t> minutes_;
    // Per trip day near this one (from kRunsDaysBefore days before it): a bit per trip, set
    // when it runs that day and may be used, learnt for 64 trips at a time when first needed.
    struct RunsOnDay {
        std::vector<std::uint8_t> known;  // per 64 trips
        std::vector<std::uint64_t> runs;
        // The same by the index's places of trips (trips()), so that the departures of a
        // stream that run are found without reading those that do not: a stream's places lie
        // side by side, and every stop of its route reads the same ones.
        std::vector<std::uint8_t> placesKnown;  // per 64 places
        std::vector<std::uint64_t> places;
    };
    // The bits of places 64 × word to 64 × word + 63 in `r` (of trip day `tripDay`), learnt
    // when first needed.
    std::uint64_t placeWord(RunsOnDay& r, std::uint32_t word, std::int32_t tripDay);
    static constexpr std::int32_t kRunsDaysBefore = 3;
    static constexpr std::int32_t kRunsDays = 6;
    RunsOnDay runs_[kRunsDays];
};

}  // namespace trasovnik
