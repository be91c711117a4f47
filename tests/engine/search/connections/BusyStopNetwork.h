#pragma once
// A network with one busy stop for the tests of a stop's departures: many route groups at
// "Stop M", calendars of workdays, weekends and every day, trips past midnight, and fast trips
// that overtake slow ones.

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/search/SearchTestSet.h"

namespace trasovnik::testing {

inline std::string clockOf(int minute) {
    return std::to_string(minute / 60) + ":" + (minute % 60 < 10 ? "0" : "") +
           std::to_string(minute % 60);
}

// Many route groups at Stop M: trips of lines 1 and 2 over every pair of the other stops
// through M, all day and after midnight, on workdays, at weekends or daily, and on each route
// fast trips that overtake the slow ones that left M a little before them.
inline nlohmann::json busyStopNetwork(std::mt19937& rng) {
    const std::vector<std::string> ends = {"A", "B", "C", "D"};
    using nlohmann::json;
    const std::vector<std::string> calendars = {"wd", "we", "all"};
    json trips = json::array();
    for (const std::string& from : ends) {
        for (const std::string& to : ends) {
            if (from == to) {
                continue;
            }
            const int count = std::uniform_int_distribution<int>(0, 12)(rng);
            for (int k = 0; k < count; ++k) {
                const int atM = std::uniform_int_distribution<int>(4 * 60, 24 * 60 + 5)(rng);
                const int ride = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 6 : 25;
                trips.push_back(
                    {{"line", k % 2 == 0 ? "1" : "2"},
                     {"calendar", calendars[static_cast<std::size_t>(k) % calendars.size()]},
                     {"stops",
                      {{{"stop", from}, {"arr", clockOf(atM - 10)}, {"dep", clockOf(atM - 10)}},
                       {{"stop", "M"}, {"arr", clockOf(atM)}, {"dep", clockOf(atM)}},
                       {{"stop", to},
                        {"arr", clockOf(atM + ride)},
                        {"dep", clockOf(atM + ride)}}}}});
            }
        }
    }
    auto calendar = [](const std::string& id, const std::string& weekdays) {
        return json{
            {"id", id}, {"from", "2027-01-01"}, {"to", "2027-01-31"}, {"weekdays", weekdays}};
    };
    return twoLineNetwork(
        "Přestupní uzel Můstek",
        {calendar("wd", "1111100"), calendar("we", "0000011"), calendar("all", "1111111")}, trips);
}

}  // namespace trasovnik::testing
