// Which departures a change boards: a departure in the other direction of the same route, or
// a slower trip over the same stops, never hides the one that takes the traveller on sooner,
// and only the search window bounds the wait for the next trip.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/engine/search/connections/SearchTestNetwork.h"

namespace trasovnik::testing {
namespace {

// Line 2 brings the traveller from Xaver to the junction M at 8:00 (and back from M at 16:00).
// Line 1 runs A - M - B and back over the same stops; `line1` gives its trips.
json junction(json line1) {
    json trips = std::move(line1);
    trips.push_back(trip("2", {{"X", "7:50"}, {"M", "8:00"}}));
    trips.push_back(trip("2", {{"M", "16:00"}, {"X", "16:10"}}));
    return timetable("Mesto", {{"X", "Xaver"}, {"A", "Alfa"}, {"M", "Mezi"}, {"B", "Beta"}}, trips);
}

TEST(ConnectionSearchTransfers, TheDepartureThatTakesTheTravellerOnIsBoarded) {
    const SearchCaseOnPart cases[] = {
        {"a trip towards A leaving first does not hide the one towards B",
         json::array({trip("1", {{"B", "7:55"}, {"M", "8:05"}, {"A", "8:15"}}),
                      trip("1", {{"A", "7:57"}, {"M", "8:07"}, {"B", "8:17"}})}),
         "Xaver", "Beta", hm(7, 50), false,
         R"(connections 1, focus 0
1. 27 min, -1 m
   [Bus 2] Xaver 05.01. 07:50 -> Mezi 05.01. 08:00, -1 m
   [Bus 1] Mezi 05.01. 08:07 -> Beta 05.01. 08:17, -1 m
)"},
        {"a slow trip leaving first does not hide a fast one that overtakes it",
         json::array({trip("1", {{"A", "7:55"}, {"M", "8:05"}, {"B", "9:00"}}),
                      trip("1", {{"A", "8:00"}, {"M", "8:10"}, {"B", "8:30"}})}),
         "Xaver", "Beta", hm(7, 50), false,
         R"(connections 1, focus 0
1. 40 min, -1 m
   [Bus 2] Xaver 05.01. 07:50 -> Mezi 05.01. 08:00, -1 m
   [Bus 1] Mezi 05.01. 08:10 -> Beta 05.01. 08:30, -1 m
)"},
        {"a wait of seven hours within the window",
         json::array({trip("1", {{"A", "14:50"}, {"M", "15:00"}, {"B", "15:10"}})}), "Xaver",
         "Beta", hm(7, 50), false,
         R"(connections 1, focus 0
1. 440 min, -1 m
   [Bus 2] Xaver 05.01. 07:50 -> Mezi 05.01. 08:00, -1 m
   [Bus 1] Mezi 05.01. 15:00 -> Beta 05.01. 15:10, -1 m
)"},
        {"the same wait in an arrival search",
         json::array({trip("1", {{"B", "8:50"}, {"M", "9:00"}, {"A", "9:10"}})}), "Beta", "Xaver",
         hm(16, 10), true,
         R"(connections 1, focus 0
1. 440 min, -1 m
   [Bus 1] Beta 05.01. 08:50 -> Mezi 05.01. 09:00, -1 m
   [Bus 2] Mezi 05.01. 16:00 -> Xaver 05.01. 16:10, -1 m
)"},
    };
    for (const SearchCaseOnPart& c : cases) {
        expectSearch(junction(c.part), c.search());
    }
}

// Travellers who reach a stop at different minutes before its next departure meet the same
// departures there: the search gathers them once, not once per minute of arrival; one who
// reaches it after that departure meets others. (Every arrival at B, where nothing departs
// later, meets the same nothing: one gather there.)
TEST(ConnectionSearchTransfers, ArrivalsBeforeTheSameNextDepartureGatherItOnce) {
    struct Case {
        const char* what;
        const char* secondArrival;  // of line 3 at M; line 2 arrives at 8:00
        std::uint64_t gathers;
    };
    const Case cases[] = {
        {"both before the 8:10 departure: M once, B once", "8:03", 2},
        {"one after it: M twice, B once", "8:12", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json trips = json::array({
            trip("2", {{"X", "7:50"}, {"M", "8:00"}}),
            trip("3", {{"X", "7:55"}, {"M", c.secondArrival}}),
            trip("1", {{"A", "8:00"}, {"M", "8:10"}, {"B", "8:20"}}),
            trip("1", {{"A", "8:10"}, {"M", "8:20"}, {"B", "8:30"}}),
        });
        TestSet s({compileDoc(timetable(
            "Mesto", {{"X", "Xaver"}, {"A", "Alfa"}, {"M", "Mezi"}, {"B", "Beta"}}, trips))});
        s.request(0, "Xaver", 0, "Beta", hm(7, 45), kDay, false);
        ASSERT_GE(s.search(), 0);
        EXPECT_EQ(s.searcher.lastCounters().gathers, c.gathers);
    }
}

// A stop reached twice from where the traveller leaves the trip, by two walks of different
// length: every journey that changes there takes each departure by the shorter walk, the longer
// one changing nothing, however many journeys change together. Two journeys from the place
// Start ride line 2 into Mezi together: one boards at Start 1, the other comes on line 3 from
// Start 2 and changes to the same trip at Yota.
TEST(ConnectionSearchTransfers, AStopReachedByTwoWalksIsBoardedByTheShorter) {
    auto walks = [](int first, int second) {
        return json{{"walk", json::array({{{"to", "N"}, {"minutes", first}},
                                          {{"to", "N"}, {"minutes", second}}})}};
    };
    const json trips = json::array({
        trip("2", {{"X", "7:50"}, {"Y", "8:03"}, {"M", "8:10"}}),
        trip("3", {{"Z", "7:58"}, {"Y", "7:59"}}),
        trip("1", {{"N", "8:14"}, {"B", "8:30"}}),
        trip("1", {{"N", "8:20"}, {"B", "8:36"}}),
    });
    for (const auto& [first, second] : {std::pair{2, 5}, std::pair{5, 2}}) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        TestSet s({compileDoc(timetable(
            "Přestupy pěšky",
            {{"X", "Start 1"},
             {"Z", "Start 2"},
             {"Y", "Yota"},
             {"M", "Mezi", walks(first, second)},
             {"N", "Náměstí"},
             {"B", "Beta"}},
            trips, json::array({{{"name", "Start"}, {"stops", json::array({"X", "Z"})}}})))});
        s.request(0, "Start", 0, "Beta", hm(7, 45), kDay, false);
        // The dump gives the names as the file holds them, in Windows-1250.
        EXPECT_EQ(cp1250ToUtf8(searchDump(s)), R"(connections 2, focus 0
1. 40 min, -1 m
   [Bus 2] Start 1 05.01. 07:50 -> Mezi 05.01. 08:10, -1 m, walk 2 min to Náměstí
   [Bus 1] Náměstí 05.01. 08:14 -> Beta 05.01. 08:30, -1 m
2. 32 min, -1 m
   [Bus 3] Start 2 05.01. 07:58 -> Yota 05.01. 07:59, -1 m
   [Bus 2] Yota 05.01. 08:03 -> Mezi 05.01. 08:10, -1 m, walk 2 min to Náměstí
   [Bus 1] Náměstí 05.01. 08:14 -> Beta 05.01. 08:30, -1 m
)");
    }
}

}  // namespace
}  // namespace trasovnik::testing
