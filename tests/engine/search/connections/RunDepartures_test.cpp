// The departures a transfer reaches at a stop, as a search run gathers them once per stop and
// next departure: a gathering that starts from what the stop's previous gathering took must
// give exactly what a whole gathering from the same minute gives, in the same order.

#include "engine/search/connections/RunDepartures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/search/connections/DayDepartureCache.h"
#include "engine/search/connections/RunConstants.h"
#include "tests/engine/search/SearchTestSet.h"
#include "tests/engine/search/connections/BusyStopNetwork.h"

namespace trasovnik::testing {
namespace {

using searchrun::Departure;
using searchrun::RunDepartures;

constexpr std::uint16_t kStopM = 1;

// A search run's departures over two days from Friday 15 January 2027, 6:00, in the search's
// direction (an arrival search runs on mirrored days and minutes).
struct RunWindow {
    RunWindow(const cJizdniRad& jr, const StopDepartureIndex& index, DayDepartureCache& cache,
              bool mirrored)
        : flags(jr.trips.tripCount(), 1u), departures(counters) {
        const std::int64_t dayNumber = day(15, 1, 2027);
        const std::int64_t base = mirrored ? (searchrun::kMirrorDay - dayNumber) * kMinutesPerDay +
                                                 (kMinutesPerDay - 1 - hm(6, 0))
                                           : dayNumber * kMinutesPerDay + hm(6, 0);
        departures.setWindow(base, 2 * kMinutesPerDay);
        departures.setIndex(0, 1, index);
        departures.setDays(0, cache, flags, 1u, jr.trips.tripCount());
    }
    std::vector<std::uint32_t> flags;
    SearchCounters counters;
    RunDepartures departures;
};

using Listed = std::vector<std::tuple<std::int32_t, std::uint32_t, std::int32_t, int>>;

Listed listed(std::span<const Departure> list) {
    Listed out;
    for (const Departure& d : list) {
        out.emplace_back(d.time, d.trip, d.tripDay, d.position);
    }
    return out;
}

// Stop entries reach the stop at minutes that mostly grow, now and then by a few minutes,
// now and then by hours, and now and then come back to an earlier minute (a longer walk, an
// earlier trip of another file): each time boardingAt gives what a whole gathering gives.
TEST(RunDepartures, GatheringFromTheLastGatheringGivesWhatAWholeGatheringGives) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        const std::shared_ptr<cJizdniRad> jr = compileDoc(busyStopNetwork(rng));
        ASSERT_TRUE(jr);
        for (const bool mirrored : {false, true}) {
            const StopDepartureIndex index(*jr, mirrored);
            ASSERT_GT(index.groupsAt(kStopM).size(), 4u);
            DayDepartureCache cache(index);
            RunWindow run(*jr, index, cache, mirrored);
            RunWindow whole(*jr, index, cache, mirrored);
            std::int32_t minute = -30;
            std::size_t nonEmpty = 0;
            while (minute < 2 * kMinutesPerDay + 30) {
                bool gatheredNow = false;
                const Listed got =
                    listed(run.departures.boardingAt(0, kStopM, minute, gatheredNow));
                std::vector<Departure> expected;
                whole.departures.gatherBoarding(0, kStopM, minute, 0, RunDepartures::kNoTrip,
                                                expected);
                ASSERT_EQ(got, listed(expected))
                    << "seed " << seed << (mirrored ? ", arrival" : ", departure")
                    << ", from minute " << minute;
                nonEmpty += got.empty() ? 0 : 1;
                const int step = std::uniform_int_distribution<int>(0, 19)(rng);
                minute += step == 0   ? -std::uniform_int_distribution<int>(1, 90)(rng)
                          : step == 1 ? std::uniform_int_distribution<int>(60, 300)(rng)
                                      : std::uniform_int_distribution<int>(0, 12)(rng);
            }
            EXPECT_GT(nonEmpty, 20u) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace trasovnik::testing
