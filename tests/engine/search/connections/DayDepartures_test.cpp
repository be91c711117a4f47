// The departures of one day at a stop, as the connection search reads them: only usable trips
// that run, a departure on the day it leaves the stop whichever day its trip started, each
// group's by minute and then in the stop's order; and the days kept from search to search.

#include "engine/search/connections/DayDepartures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/EngineException.h"
#include "engine/search/connections/DayDepartureCache.h"
#include "engine/search/connections/RunConstants.h"
#include "tests/engine/search/SearchTestSet.h"
#include "tests/engine/search/connections/BusyStopNetwork.h"

namespace trasovnik::testing {
namespace {

using nlohmann::json;

json call(const std::string& stop, const std::string& time) {
    return {{"stop", stop}, {"arr", time}, {"dep", time}};
}

json trip(const std::string& line, const std::string& calendar, const std::vector<json>& calls) {
    return {{"line", line}, {"calendar", calendar}, {"stops", calls}};
}

// Line 1 runs A - M - B: trip 0 at 8:10 from M on workdays, trip 2 at 0:02 after midnight of
// a workday, trip 4 at 12:10 daily (trips 0 and 4 keep the same times). Line 2 runs C - M - D:
// trip 1 at 8:05 at weekends, trip 3 at 8:10 daily, the same minute as trip 0.
json network() {
    json trips = json::array({
        trip("1", "wd", {call("A", "8:00"), call("M", "8:10"), call("B", "8:20")}),
        trip("2", "we", {call("C", "7:55"), call("M", "8:05"), call("D", "8:30")}),
        trip("1", "wd", {call("A", "23:50"), call("M", "24:02"), call("B", "24:15")}),
        trip("2", "all", {call("C", "8:00"), call("M", "8:10"), call("D", "8:35")}),
        trip("1", "all", {call("A", "12:00"), call("M", "12:10"), call("B", "12:20")}),
    });
    auto calendar = [](const std::string& id, const std::string& weekdays) {
        return json{
            {"id", id}, {"from", "2027-01-01"}, {"to", "2027-01-31"}, {"weekdays", weekdays}};
    };
    return twoLineNetwork(
        "Dny", {calendar("wd", "1111100"), calendar("we", "0000011"), calendar("all", "1111111")},
        trips);
}

constexpr std::uint16_t kStopM = 1;

std::shared_ptr<const UsableTrips> usableAll(const cJizdniRad& jr) {
    return std::make_shared<UsableTrips>((jr.trips.tripCount() + 63) / 64, ~std::uint64_t{0});
}

// A group's departures as "trip minute+tripDay", the groups sorted by their text.
std::vector<std::vector<std::string>> listed(DayDepartures& days, const StopDepartureIndex& index,
                                             std::uint16_t stop) {
    std::vector<std::vector<std::string>> out;
    for (std::size_t g = 0; g < index.groupsAt(stop).size(); ++g) {
        std::vector<std::string> group;
        for (const DayDepartures::Departure& d : days.of(stop, g)) {
            const std::int32_t tripDay =
                days.tripDayOf(d, index.callAt(index.groupsAt(stop)[g].begin + d.callInGroup())) -
                days.day();
            group.push_back(std::to_string(index.trips()[d.place]) + " " +
                            std::to_string(d.minute()) + (tripDay >= 0 ? "+" : "") +
                            std::to_string(tripDay));
        }
        out.push_back(group);
    }
    std::sort(out.begin(), out.end());
    return out;
}

using Groups = std::vector<std::vector<std::string>>;

TEST(DayDepartures, OnlyTheTripsThatRunOnTheDayTheyLeaveTheStop) {
    auto jr = compileDoc(network());
    const StopDepartureIndex index(*jr, false);
    struct Case {
        const char* what;
        std::int16_t day;
        Groups expected;
    };
    const Case cases[] = {
        // Trip 2 left A on Tuesday at 23:50 and M on Wednesday at 0:02.
        {"Wednesday", day(13, 1, 2027), {{"2 2-1", "0 490+0", "4 730+0"}, {"3 490+0"}}},
        // Friday's trip 2 reaches M after midnight, on Saturday; Saturday's does not run.
        {"Saturday", day(16, 1, 2027), {{"1 485+0", "3 490+0"}, {"2 2-1", "4 730+0"}}},
        {"Sunday", day(17, 1, 2027), {{"1 485+0", "3 490+0"}, {"4 730+0"}}},
        // Sunday's trip 2 does not run: Monday starts with no departure after midnight.
        {"Monday", day(18, 1, 2027), {{"0 490+0", "4 730+0"}, {"3 490+0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DayDepartures days(index, c.day, usableAll(*jr));
        EXPECT_EQ(listed(days, index, kStopM), c.expected);
    }
}

TEST(DayDepartures, TripsTheSearchMayNotUseAreLeftOut) {
    auto jr = compileDoc(network());
    const StopDepartureIndex index(*jr, false);
    auto usable = std::make_shared<UsableTrips>(*usableAll(*jr));
    (*usable)[0] &= ~(std::uint64_t{1} << 4);  // trip 4
    DayDepartures days(index, day(13, 1, 2027), usable);
    std::vector<std::uint32_t> trips;
    for (std::size_t g = 0; g < index.groupsAt(kStopM).size(); ++g) {
        for (const DayDepartures::Departure& d : days.of(kStopM, g)) {
            trips.push_back(index.trips()[d.place]);
        }
    }
    std::sort(trips.begin(), trips.end());
    EXPECT_EQ(trips, (std::vector<std::uint32_t>{0, 2, 3}));
}

// Whether a trip runs on the day it started, asked without making any stop's lists (the
// check for stops a search may never come to): by its calendar, its usable bit, and for trip
// days near the lists' day as well as far from it.
TEST(DayDepartures, WhetherATripRunsIsAnsweredWithoutMakingLists) {
    auto jr = compileDoc(network());
    const StopDepartureIndex index(*jr, false);
    auto usable = std::make_shared<UsableTrips>(*usableAll(*jr));
    (*usable)[0] &= ~(std::uint64_t{1} << 3);  // trip 3 runs daily but may not be used
    const std::int32_t wednesday = day(13, 1, 2027);
    DayDepartures days(index, wednesday, usable);
    struct Case {
        std::uint32_t trip;
        std::int32_t tripDay;
        bool runs;
    };
    const Case cases[] = {
        {0, wednesday, true},        // workdays
        {0, wednesday + 3, false},   // Saturday
        {1, wednesday, false},       // weekends
        {1, wednesday + 3, true},    // Saturday
        {2, wednesday - 1, true},    // Tuesday's, after midnight on Wednesday
        {2, wednesday + 4, false},   // Sunday
        {3, wednesday, false},       // not usable
        {4, wednesday + 30, false},  // past the calendar, far from the lists' day
        {4, wednesday - 10, true},   // far from the lists' day, still in the calendar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "trip " << c.trip << " day " << c.tripDay - wednesday);
        EXPECT_EQ(days.running(c.trip, c.tripDay), c.runs);
    }
    EXPECT_FALSE(days.made(kStopM));
    days.of(kStopM, 0);
    EXPECT_TRUE(days.made(kStopM));
}

// The departures of a stream that run are found by skipping the places of trips that do not
// run, 64 at a time near the lists' day and one by one far from it: from every place, to
// ends within one word, across words and at the end of the index, the place found is the
// first whose trip runs as running() answers it.
TEST(DayDepartures, NextRunningPlaceIsTheFirstWhoseTripRuns) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        const std::shared_ptr<cJizdniRad> jr = compileDoc(busyStopNetwork(rng));
        ASSERT_TRUE(jr);
        for (const bool mirrored : {false, true}) {
            const StopDepartureIndex index(*jr, mirrored);
            const auto places = static_cast<std::uint32_t>(index.trips().size());
            ASSERT_GT(places, 64u);
            auto usable = std::make_shared<UsableTrips>(*usableAll(*jr));
            (*usable)[0] &= 0x5555555555555555u;  // half the first 64 trips may not be used
            const std::int32_t friday = day(15, 1, 2027);
            DayDepartures days(index, friday, usable);
            for (std::int32_t tripDay = friday - 5; tripDay <= friday + 4; ++tripDay) {
                for (std::uint32_t from = 0; from <= places; ++from) {
                    for (const std::uint32_t end :
                         {from, from + 1, from + 9, from + 70, places, places + 5}) {
                        const std::uint32_t last = std::min(end, places);
                        std::uint32_t expected = from;
                        while (expected < last && !days.running(index.trips()[expected], tripDay)) {
                            ++expected;
                        }
                        ASSERT_EQ(days.nextRunning(from, last, tripDay), std::min(expected, last))
                            << "seed " << seed << (mirrored ? ", mirrored" : "") << ", day "
                            << tripDay - friday << ", places " << from << " to " << last;
                    }
                }
            }
        }
    }
}

// Every departure of the index checked one by one against the calendar, for a week of days in
// both directions, at every stop: the day's lists hold exactly those that run and leave the
// stop that day, in the order of minute and then the stop's order.
TEST(DayDepartures, HoldExactlyTheIndexDeparturesThatRunOnTheDayInOrder) {
    json doc = network();
    // Trips that keep the same times as others, and one reaching past two midnights' worth
    // of mirrored minutes.
    doc["trips"].push_back(
        trip("1", "wd", {call("A", "23:00"), call("M", "23:10"), call("B", "23:20")}));
    doc["trips"].push_back(
        trip("2", "we", {call("C", "0:05"), call("M", "0:15"), call("D", "0:40")}));
    auto jr = compileDoc(doc);
    for (const bool mirrored : {false, true}) {
        const StopDepartureIndex index(*jr, mirrored);
        for (int date = 10; date <= 18; ++date) {
            const std::int32_t real = day(date, 1, 2027);
            const std::int32_t d = mirrored ? searchrun::kMirrorDay - real : real;
            SCOPED_TRACE(std::to_string(date) + (mirrored ? " mirrored" : ""));
            DayDepartures days(index, d, usableAll(*jr));
            for (std::uint16_t stop = 0; stop < jr->stops.stopCount(); ++stop) {
                const auto groups = index.groupsAt(stop);
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    using Expected = std::tuple<int, std::uint64_t, std::uint32_t, int, int>;
                    std::vector<Expected> expected;
                    for (std::uint32_t ci = groups[g].begin; ci < groups[g].end; ++ci) {
                        const StopDepartureIndex::Call& c = index.callAt(ci);
                        for (std::uint32_t place = c.begin; place < c.end; ++place) {
                            for (int start = d - 3; start <= d + 3; ++start) {
                                const int minute =
                                    (start - d) * 1440 + c.offset + index.keys()[place];
                                const std::uint32_t t = index.trips()[place];
                                const int startReal =
                                    mirrored ? searchrun::kMirrorDay - start : start;
                                if (minute >= 0 && minute < 1440 &&
                                    jr->trips.runsOnStartDay(t, startReal)) {
                                    expected.emplace_back(minute, index.tieOf(c, place), t,
                                                          start - d, c.position);
                                }
                            }
                        }
                    }
                    std::sort(expected.begin(), expected.end());
                    std::vector<Expected> got;
                    for (const DayDepartures::Departure& e : days.of(stop, g)) {
                        const StopDepartureIndex::Call& c =
                            index.callAt(index.groupsAt(stop)[g].begin + e.callInGroup());
                        got.emplace_back(e.minute(), index.tieOf(c, e.place),
                                         index.trips()[e.place], days.tripDayOf(e, c) - d,
                                         c.position);
                    }
                    EXPECT_EQ(got, expected) << "stop " << stop << " group " << g;
                }
            }
        }
    }
}

// A group's departures are found from a minute by looking first where they would lie were
// they spread evenly over the day: whatever the spread, the answer is the first departure at
// or after the minute.
TEST(DayDepartures, FirstFromAMinuteWhereverTheDepartureLies) {
    const auto listOf = [](const std::vector<int>& minutes) {
        std::vector<DayDepartures::Departure> list;
        for (std::size_t i = 0; i < minutes.size(); ++i) {
            list.push_back(DayDepartures::Departure{static_cast<std::uint32_t>(i),
                                                    static_cast<std::uint32_t>(minutes[i])
                                                        << DayDepartures::Departure::kCallBits});
        }
        return list;
    };
    std::vector<int> everyMinute(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        everyMinute[static_cast<std::size_t>(m)] = m;
    }
    std::vector<int> rushHour, lateNight;
    for (int i = 0; i < 300; ++i) {
        rushHour.push_back(420 + i / 5);     // five departures a minute from 7:00 to 8:00
        lateNight.push_back(1380 + i / 10);  // ten a minute from 23:00
    }
    const std::vector<std::vector<int>> lists = {
        {},          {0},      {1439},    {600, 600, 600}, {0, 1, 1, 2, 700, 1438, 1439, 1439},
        everyMinute, rushHour, lateNight,
    };
    for (const std::vector<int>& minutes : lists) {
        const std::vector<DayDepartures::Departure> list = listOf(minutes);
        for (std::int64_t minute = -1500; minute <= 3000; ++minute) {
            const auto expected = std::lower_bound(minutes.begin(), minutes.end(), minute,
                                                   [](int m, std::int64_t v) { return m < v; }) -
                                  minutes.begin();
            ASSERT_EQ(DayDepartures::firstFrom(list, minute) - list.data(), expected)
                << minutes.size() << " departures, from minute " << minute;
        }
    }
}

TEST(DayDepartures, AStopOutsideTheFile) {
    auto jr = compileDoc(network());
    const StopDepartureIndex index(*jr, false);
    DayDepartures days(index, day(13, 1, 2027), usableAll(*jr));
    try {
        days.of(5, 0);
        ADD_FAILURE() << "no error";
    } catch (...) {
        EXPECT_EQ(currentEngineCode(), ENGINE_EXC_INDEX);
    }
}

TEST(DayDepartureCache, KeepsTheDaysOfTheLastSearchesForTheSameUsableTrips) {
    auto jr = compileDoc(network());
    const StopDepartureIndex index(*jr, false);
    DayDepartureCache cache(index);
    const auto all = usableAll(*jr);
    const std::int32_t wednesday = day(13, 1, 2027);

    std::unique_ptr<DayDepartures> first = cache.take(wednesday, all);
    first->of(kStopM, 0);
    const DayDepartures* kept = first.get();
    const std::size_t madeBytes = first->bytes();
    cache.giveBack(std::move(first));
    EXPECT_GT(cache.bytes(), 0u);
    // The same day and the same usable trips (an equal set, not the same object): kept.
    std::unique_ptr<DayDepartures> again =
        cache.take(wednesday, std::make_shared<UsableTrips>(*all));
    EXPECT_EQ(again.get(), kept);
    // Taken, it is no longer kept: a second search at the same time makes its own.
    std::unique_ptr<DayDepartures> other = cache.take(wednesday, all);
    EXPECT_NE(other.get(), kept);
    cache.giveBack(std::move(again));
    // Another day, or other usable trips, are other departures.
    auto fewer = std::make_shared<UsableTrips>(*all);
    (*fewer)[0] &= ~std::uint64_t{1};
    std::unique_ptr<DayDepartures> otherTrips = cache.take(wednesday, fewer);
    EXPECT_NE(otherTrips.get(), kept);
    std::unique_ptr<DayDepartures> otherDay = cache.take(wednesday + 1, all);
    EXPECT_NE(otherDay.get(), kept);
    // Only the last few days given back are kept: the first goes when too many follow.
    for (std::size_t i = 0; i < DayDepartureCache::kKept; ++i) {
        cache.giveBack(cache.take(wednesday + 10 + static_cast<std::int32_t>(i), all));
    }
    std::unique_ptr<DayDepartures> late = cache.take(wednesday, all);
    EXPECT_LT(late->bytes(), madeBytes);  // made anew: no stop's lists yet
}

}  // namespace
}  // namespace trasovnik::testing
