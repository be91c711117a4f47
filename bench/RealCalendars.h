#pragma once
// Turns a generated network description into one whose calendars look like a real network's:
// every trip becomes a few trips over the same stops (or a short turn of them), each with a
// calendar of its own (school days, school holidays, Saturdays, Sundays, one weekday only,
// seasons, single dates), a few minutes earlier or later and riding a little faster or slower.
// On a given day only about a fifth of the departures run, a line has several trip patterns and
// a stop several route groups, as in the timetables of a real city or country.
// Deterministic: the same description and seed give the same result on every machine.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace bench {

struct RealCalendarFigures {
    std::size_t trips = 0;
    std::size_t stopEvents = 0;
    // Trips that run on Wednesday 13 January 2027 (the benches' search day).
    std::size_t tripsOnSearchDay = 0;
};

struct RealCalendarOptions {
    std::uint64_t seed = 0x7EA1CA1E;
    // About this many trips at most: when the copies would make more, trips of the
    // description are left out at random (with all their copies), as if they ran less often.
    std::size_t maxTrips = 250000;
    // The share of copies that ride faster or slower, and of those that are short turns (each
    // of which makes new time patterns: a file holds at most 65536).
    double stretched = 0.67;
    double shortTurns = 0.33;
};

// Rewrites doc["calendars"] and doc["trips"] in place.
void makeCalendarsReal(nlohmann::json& doc, const RealCalendarOptions& options,
                       RealCalendarFigures* figures = nullptr);

}  // namespace bench
