// A search whose To place no journey can reach, with the transfers the request allows, answers
// "nothing found" before it seeds a single label; one that a journey can reach is searched as
// before, also when the way leads over a walking link, and a walk joining the places is still
// offered when no ride does. With one timetable and more than one trip allowed, the check rides
// from both ends, the walking links turned round on the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/search/connections/SearchTestNetwork.h"

namespace trasovnik::testing {
namespace {

// A line from one stop to another, one way, every 20 minutes from 6:00 (plus `offset`) to
// 9:00, eight minutes a trip.
void addLine(json& trips, const std::string& id, const std::string& from, const std::string& to,
             int offset) {
    for (int m = hm(6, 0) + offset; m <= hm(9, 0); m += 20) {
        trips.push_back(trip(id, {{from, clockOf(m)}, {to, clockOf(m + 8)}}));
    }
}

// A search per case on the network of `doc`: one that a journey can reach is searched, one
// that none can is answered "nothing found" before it takes a label.
struct ReachCase {
    const char* from;
    const char* to;
    bool arrival;
    int maxTransfers;
    bool found;
};

void expectReach(const json& doc, const std::vector<ReachCase>& cases) {
    TestSet s{{compileDoc(doc)}};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + (c.arrival ? " arriving" : "") +
                     ", transfers " + std::to_string(c.maxTransfers));
        s.request(0, c.from, 0, c.to, c.arrival ? hm(9, 30) : hm(6, 0), kDay, c.arrival,
                  c.maxTransfers);
        const std::int32_t status = s.search();
        if (c.found) {
            EXPECT_GE(status, 0);
        } else {
            EXPECT_EQ(status, kSearchNothingFound);
            EXPECT_EQ(s.searcher.lastPageBytes(), 0u) << "the search took labels";
        }
    }
}

// A stop's walking link of 2 minutes to stop `to`.
json walkTo(const char* to) {
    return json{{"walk", json::array({{{"to", to}, {"minutes", 2}}})}};
}

// Line 1 runs A - B, line 2 B - C, line 3 G - D, where G lies 2 minutes' walk from C: A to D
// takes three trips. Line 7 runs between E and F, which no other stop is linked to. Every line
// runs one way only, every 20 minutes from 6:00 to 9:00.
json network() {
    json trips = json::array();
    addLine(trips, "1", "A", "B", 0);
    addLine(trips, "2", "B", "C", 10);
    addLine(trips, "3", "G", "D", 5);
    addLine(trips, "7", "E", "F", 0);
    return timetable("Reach",
                     {{"A", "Stop A"},
                      {"B", "Stop B"},
                      {"C", "Stop C", walkTo("G")},
                      {"D", "Stop D"},
                      {"E", "Stop E"},
                      {"F", "Stop F"},
                      {"G", "Stop G", walkTo("C")}},
                     trips);
}

TEST(ConnectionSearchReach, NothingReachableIsAnsweredBeforeAnyLabel) {
    expectReach(
        network(),
        {
            {"Stop A", "Stop D", false, 2, true},   // two changes, one of them on foot
            {"Stop A", "Stop D", true, 2, true},    // the same as an arrival search
            {"Stop A", "Stop D", false, 1, false},  // a third trip is not allowed
            {"Stop A", "Stop C", false, 1, true},
            {"Stop D", "Stop A", false, 3, false},  // the lines run one way only
            {"Stop D", "Stop A", true, 3, false},
            {"Stop A", "Stop F", false, 3, false},  // nothing leads to the other line
            {"Stop E", "Stop A", true, 3, false},
            {"Stop E", "Stop F", true, 0, true},
            {"Stop C", "Stop G", false, 3, true},  // no ride, but the walk between the places
        });
}

// Long chains, checked from both ends: lines 1 J - A and A - B, 2 B - C, 3 G - D and C - L,
// 8 D - H, 7 K - G, each one way, and a walk from C to G but none back. A to H takes four
// trips, the change from C to G on foot; K to L would need the walk from G to C.
json chains() {
    json trips = json::array();
    addLine(trips, "1", "J", "A", 5);
    addLine(trips, "1", "A", "B", 0);
    addLine(trips, "2", "B", "C", 10);
    addLine(trips, "3", "G", "D", 5);
    addLine(trips, "8", "D", "H", 15);
    addLine(trips, "7", "K", "G", 0);
    addLine(trips, "3", "C", "L", 25);
    return timetable("Řetězy jízd",
                     {{"J", "Zastávka J"},
                      {"A", "Zastávka A"},
                      {"B", "Zastávka B"},
                      {"C", "Zastávka C", walkTo("G")},
                      {"D", "Zastávka D"},
                      {"G", "Zastávka G"},
                      {"H", "Zastávka H"},
                      {"K", "Zastávka K"},
                      {"L", "Zastávka L"}},
                     trips);
}

TEST(ConnectionSearchReach, ChainsOfTripsAreFoundFromBothEndsAndWalksOnlyOneWay) {
    expectReach(
        chains(),
        {
            {"Zastávka A", "Zastávka H", false, 3, true},    // four trips, one change on foot
            {"Zastávka J", "Zastávka H", false, 4, true},    // five, the walk among the last ones
            {"Zastávka J", "Zastávka H", false, 3, false},   // a fifth trip is not allowed
            {"Zastávka A", "Zastávka H", false, 10, true},   // more trips allowed than needed
            {"Zastávka A", "Zastávka H", false, 2, false},   // a fourth trip is not allowed
            {"Zastávka A", "Zastávka D", false, 2, true},    // three trips
            {"Zastávka A", "Zastávka D", false, 1, false},   // two are not enough
            {"Zastávka A", "Zastávka L", false, 2, true},    // three trips without a walk
            {"Zastávka A", "Zastávka L", true, 2, true},     // the same, arriving
            {"Zastávka A", "Zastávka L", true, 1, false},    // two are not enough
            {"Zastávka K", "Zastávka D", true, 1, true},     // two trips, arriving
            {"Zastávka K", "Zastávka H", false, 2, true},    // three trips
            {"Zastávka K", "Zastávka H", false, 1, false},   // two are not enough
            {"Zastávka K", "Zastávka L", false, 10, false},  // the walk leads from C to G only
            {"Zastávka H", "Zastávka A", false, 10, false},  // the lines run one way only
        });
}

}  // namespace
}  // namespace trasovnik::testing
