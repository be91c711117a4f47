#include "engine/search/connections/DayDepartures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "engine/data/EngineException.h"
#include "engine/data/TimetableFile.h"
#include "engine/search/connections/RunConstants.h"

namespace trasovnik {

static_assert(sizeof(DayDepartures::Departure) == 8, "a day's departure stays small");

using searchrun::floorDiv;
using searchrun::kMirrorDay;

// From this many departures on, a stop's minutes are counted rather than sorted.
constexpr std::size_t kCountedMinutes = 256;
// Bits of the stop's order of departures at one minute below the minute in a sort key.
constexpr unsigned kTieBits = 52;

DayDepartures::DayDepartures(const StopDepartureIndex& index, std::int32_t day,
                             std::shared_ptr<const UsableTrips> usable)
    : index_(index), day_(day), usable_(std::move(usable)) {
    stopBounds_.assign(index.file().stops.stopCount(), kUnmade);
}

void DayDepartures::raiseStop() {
    raiseEngine(ENGINE_EXC_INDEX);
}

bool DayDepartures::runs(std::uint32_t t, std::int32_t tripDay) const {
    const UsableTrips& usable = *usable_;
    const std::uint32_t word = t / 64;
    if (word >= usable.size() || (usable[word] & (std::uint64_t{1} << (t % 64))) == 0) {
        return false;
    }
    return index_.file().trips.runsOnStartDay(t,
                                              index_.mirrored() ? kMirrorDay - tripDay : tripDay);
}

DayDepartures::RunsOnDay* DayDepartures::runsOn(std::int32_t tripDay) {
    const std::int32_t k = tripDay - day_ + kRunsDaysBefore;
    if (k < 0 || k >= kRunsDays) {
        return nullptr;
    }
    RunsOnDay& r = runs_[k];
    if (r.known.empty()) {
        r.known.assign(usable_->size(), 0);
        r.runs.assign(usable_->size(), 0);
    }
    return &r;
}

void DayDepartures::learn(RunsOnDay& r, std::uint32_t word, std::int32_t tripDay) const {
    // 64 trips at a time: the trips of a route lie side by side.
    r.known[word] = 1;
    const std::size_t end = std::min<std::size_t>(index_.file().trips.tripCount(), (word + 1) * 64);
    for (std::size_t u = word * 64; u < end; ++u) {
        if (runs(static_cast<std::uint32_t>(u), tripDay)) {
            r.runs[word] |= std::uint64_t{1} << (u % 64);
        }
    }
}

std::uint64_t DayDepartures::placeWord(RunsOnDay& r, std::uint32_t word, std::int32_t tripDay) {
    if (r.placesKnown.empty()) {
        const std::size_t words = (index_.trips().size() + 63) / 64;
        r.placesKnown.assign(words, 0);
        r.places.assign(words, 0);
    }
    if (r.placesKnown[word] == 0) {
        r.placesKnown[word] = 1;
        const std::vector<std::uint32_t>& tripList = index_.trips();
        const std::size_t end =
            std::min<std::size_t>(tripList.size(), (std::size_t{word} + 1) * 64);
        std::uint64_t bits = 0;
        for (std::size_t place = std::size_t{word} * 64; place < end; ++place) {
            if (running(&r, tripList[place], tripDay)) {
                bits |= std::uint64_t{1} << (place % 64);
            }
        }
        r.places[word] = bits;
    }
    return r.places[word];
}

std::uint32_t DayDepartures::nextRunning(std::uint32_t place, std::uint32_t end,
                                         std::int32_t tripDay) {
    RunsOnDay* const known = runsOn(tripDay);
    if (known == nullptr) {
        const std::vector<std::uint32_t>& tripList = index_.trips();
        while (place < end && !runs(tripList[place], tripDay)) {
            ++place;
        }
        return std::min(place, end);
    }
    while (place < end) {
        const std::uint64_t bits = placeWord(*known, place / 64, tripDay) >> (place % 64);
        if (bits != 0) {
            return std::min(place + static_cast<std::uint32_t>(std::countr_zero(bits)), end);
        }
        place = (place / 64 + 1) * 64;
    }
    return end;
}

void DayDepartures::make(std::uint16_t stop) {
    const std::span<const StopDepartureIndex::Group> groups = index_.groupsAt(stop);
    const std::vector<std::int16_t>& keys = index_.keys();
    const std::int64_t dayFirst = static_cast<std::int64_t>(day_) * kMinutesPerDay;
    bounds_.push_back(static_cast<std::uint32_t>(groups.size()));
    const auto begin = static_cast<std::uint32_t>(bounds_.size());
    const auto stopFirst = static_cast<std::uint32_t>(entries_.size());
    // An entry with what orders it among the group's: its minute, then the stop's order, in
    // one key (a minute takes 11 bits, the stop's order fewer than kTieBits).
    struct Ordered {
        std::uint64_t key;
        Departure d;
        bool operator<(const Ordered& o) const { return key < o.key; }
    };
    std::vector<Ordered> group;
    for (const StopDepartureIndex::Group& g : groups) {
        if (g.end - g.begin > (1u << Departure::kCallBits)) {
            raiseEngine(ENGINE_EXC_INDEX);  // more calls than a departure can name
        }
        bounds_.push_back(static_cast<std::uint32_t>(entries_.size()));
        group.clear();
        const std::span<const StopDepartureIndex::Call> calls = index_.callsOf(g);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const StopDepartureIndex::Call& c = calls[i];
            // A trip of the stream that starts on day D departs at D × 1440 + offset + key.
            const std::int64_t firstDay = floorDiv(dayFirst - index_.lastMinute(c), kMinutesPerDay);
            const std::int64_t lastDay =
                floorDiv(dayFirst + kMinutesPerDay - 1 - index_.firstMinute(c), kMinutesPerDay);
            for (std::int64_t d = firstDay; d <= lastDay; ++d) {
                const auto tripDay = static_cast<std::int32_t>(d);
                const std::int64_t lowest = dayFirst - d * kMinutesPerDay - c.offset;
                const auto from =
                    std::lower_bound(keys.begin() + c.begin, keys.begin() + c.end, lowest,
                                     [](std::int16_t k, std::int64_t v) { return k < v; });
                for (std::uint32_t place = nextRunning(
                         static_cast<std::uint32_t>(from - keys.begin()), c.end, tripDay);
                     place < c.end; place = nextRunning(place + 1, c.end, tripDay)) {
                    const std::int64_t minute =
                        d * kMinutesPerDay + c.offset + keys[place] - dayFirst;
                    if (minute >= kMinutesPerDay) {
                        break;
                    }
                    const std::uint64_t tie = index_.tieOf(c, place);
                    if ((tie >> kTieBits) != 0) {
                        raiseEngine(ENGINE_EXC_INDEX);
                    }
                    group.push_back(Ordered{(static_cast<std::uint64_t>(minute) << kTieBits) | tie,
                                            Departure{place, (static_cast<std::uint32_t>(minute)
                                                              << Departure::kCallBits) |
                                                                 static_cast<std::uint32_t>(i)}});
                }
            }
        }
        std::sort(group.begin(), group.end());
        for (const Ordered& o : group) {
            entries_.push_back(o.d);
        }
    }
    bounds_.push_back(static_cast<std::uint32_t>(entries_.size()));
    minutes_.resize(entries_.size());
    const std::size_t count = entries_.size() - stopFirst;
    if (count < kCountedMinutes) {
        for (std::uint32_t i = stopFirst; i < entries_.size(); ++i) {
            minutes_[i] = static_cast<std::int16_t>(entries_[i].minute());
        }
        std::sort(minutes_.begin() + stopFirst, minutes_.end());
    } else {
        // Every minute lies in the day: counting them is cheaper than sorting many.
        std::array<std::uint32_t, kMinutesPerDay> perMinute{};
        for (std::uint32_t i = stopFirst; i < entries_.size(); ++i) {
            ++perMinute[static_cast<std::size_t>(entries_[i].minute())];
        }
        std::uint32_t at = stopFirst;
        for (std::size_t m = 0; m < perMinute.size(); ++m) {
            std::fill_n(minutes_.begin() + at, perMinute[m], static_cast<std::int16_t>(m));
            at += perMinute[m];
        }
    }
    stopBounds_[stop] = begin;
}

std::size_t DayDepartures::bytes() const {
    std::size_t runs = 0;
    for (const RunsOnDay& r : runs_) {
        runs += r.known.capacity() + r.runs.capacity() * sizeof(std::uint64_t) +
                r.placesKnown.capacity() + r.places.capacity() * sizeof(std::uint64_t);
    }
    return stopBounds_.capacity() * sizeof(std::uint32_t) +
           bounds_.capacity() * sizeof(std::uint32_t) + entries_.capacity() * sizeof(Departure) +
           minutes_.capacity() * sizeof(std::int16_t) + runs;
}

}  // namespace trasovnik
