#include "bench/RealCalendars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/SplitMix.h"

namespace bench {

namespace {

using json = nlohmann::json;

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// "2027-MM-DD" of a day of 2027 (0 = 1 January).
std::string dateOf(int dayOfYear) {
    int month = 0;
    while (dayOfYear >= kMonthDays[month]) {
        dayOfYear -= kMonthDays[month];
        ++month;
    }
    char text[16];
    std::snprintf(text, sizeof text, "2027-%02d-%02d", month + 1, dayOfYear + 1);
    return text;
}

int dayOfYear(int month, int day) {
    int d = day - 1;
    for (int m = 0; m + 1 < month; ++m) {
        d += kMonthDays[m];
    }
    return d;
}

// 1 January 2027 is a Friday: 0 = Monday.
int weekdayOf(int dayOfYear) {
    return (dayOfYear + 4) % 7;
}

bool schoolHoliday(int d) {
    const int ranges[][2] = {
        {dayOfYear(1, 1), dayOfYear(1, 3)},    {dayOfYear(1, 29), dayOfYear(1, 29)},
        {dayOfYear(2, 22), dayOfYear(2, 26)},  {dayOfYear(3, 25), dayOfYear(3, 26)},
        {dayOfYear(7, 1), dayOfYear(8, 31)},   {dayOfYear(10, 27), dayOfYear(10, 29)},
        {dayOfYear(12, 23), dayOfYear(12, 31)}};
    for (const auto& r : ranges) {
        if (d >= r[0] && d <= r[1]) {
            return true;
        }
    }
    return false;
}

struct Calendar {
    std::string id;
    json description;
    bool runsOnSearchDay;
};

const int kSearchDay = dayOfYear(1, 13);  // Wednesday 13 January 2027

json yearCalendar(const std::string& id, const std::string& weekdays) {
    return {{"id", id}, {"from", "2027-01-01"}, {"to", "2027-12-31"}, {"weekdays", weekdays}};
}

std::vector<Calendar> calendars() {
    std::vector<Calendar> out;
    json holidays = json::array();
    for (int d = 0; d < 365; ++d) {
        if (weekdayOf(d) < 5 && schoolHoliday(d)) {
            holidays.push_back(dateOf(d));
        }
    }
    json school = yearCalendar("r-skol", "1111100");
    school["except"] = holidays;
    out.push_back({"r-skol", school, true});
    json holidayWorkdays = {{"id", "r-prazd"}, {"from", "2027-01-01"}, {"to", "2027-01-01"}};
    holidayWorkdays["extra"] = holidays;
    out.push_back({"r-prazd", holidayWorkdays, false});
    const char* weekly[][3] = {
        {"r-so", "0000010", "0"}, {"r-ne", "0000001", "0"}, {"r-vik", "0000011", "0"},
        {"r-po", "1000000", "0"}, {"r-ut", "0100000", "0"}, {"r-st", "0010000", "1"},
        {"r-ct", "0001000", "0"}, {"r-pa", "0000100", "0"}, {"r-poct", "1111000", "1"}};
    for (const auto& w : weekly) {
        out.push_back({w[0], yearCalendar(w[0], w[1]), w[2][0] == '1'});
    }
    // Seasons, every day of them.
    const int seasons[][2] = {{dayOfYear(1, 1), dayOfYear(3, 20)},
                              {dayOfYear(3, 21), dayOfYear(6, 20)},
                              {dayOfYear(6, 21), dayOfYear(9, 22)},
                              {dayOfYear(9, 23), dayOfYear(12, 31)}};
    for (int s = 0; s < 4; ++s) {
        const std::string id = "r-obdobi" + std::to_string(s);
        out.push_back({id,
                       {{"id", id}, {"from", dateOf(seasons[s][0])}, {"to", dateOf(seasons[s][1])}},
                       kSearchDay >= seasons[s][0] && kSearchDay <= seasons[s][1]});
    }
    // Single dates: a special trip or a replacement service; one of them on the search day.
    const int singles[] = {dayOfYear(1, 13), dayOfYear(1, 14), dayOfYear(1, 16), dayOfYear(2, 3),
                           dayOfYear(4, 1),  dayOfYear(5, 8),  dayOfYear(9, 28), dayOfYear(12, 24)};
    for (int d : singles) {
        const std::string id = "r-den" + dateOf(d);
        out.push_back({id, {{"id", id}, {"from", dateOf(d)}, {"to", dateOf(d)}}, d == kSearchDay});
    }
    return out;
}

// The calendars the copies of one trip take, the first one that of the original times.
const std::vector<std::vector<std::string>>& schemes() {
    static const std::vector<std::vector<std::string>> kSchemes = {
        {"r-skol", "r-prazd", "r-so", "r-ne"},
        {"r-poct", "r-pa", "r-vik", "r-den2027-02-03"},
        {"r-st", "r-po", "r-ut", "r-ct", "r-pa", "r-vik"},
        {"r-skol", "r-prazd", "r-vik"},
        {"r-obdobi0", "r-obdobi1", "r-obdobi2", "r-obdobi3"},
        {"r-prazd", "r-so", "r-ne", "r-den2027-04-01", "r-den2027-12-24"},
        {"r-den2027-01-14", "r-den2027-01-16", "r-den2027-05-08", "r-den2027-09-28",
         "r-den2027-12-24", "r-den2027-01-13"},
    };
    return kSchemes;
}

// A copy of `trip` starting `shift` minutes later, riding `factor` times as long, over the
// stops [first, end).
json copyOf(const json& trip, const std::string& calendar, int shift, double factor,
            std::size_t first, std::size_t end) {
    json out = trip;
    out["calendar"] = calendar;
    const json& stops = trip.at("stops");
    const int origin = stops.at(first).at("dep").get<int>();
    const int start = std::clamp(origin + shift, 0, 1439);
    json copied = json::array();
    for (std::size_t i = first; i < end; ++i) {
        json s = stops.at(i);
        auto moved = [&](int minute) {
            return start + static_cast<int>(std::lround((minute - origin) * factor));
        };
        s["dep"] = moved(s.at("dep").get<int>());
        if (s.contains("arr")) {
            s["arr"] = moved(s.at("arr").get<int>());
        }
        if (i == first) {
            s.erase("arr");
            s.erase("dist");
        }
        copied.push_back(std::move(s));
    }
    out["stops"] = std::move(copied);
    return out;
}

}  // namespace

void makeCalendarsReal(json& doc, const RealCalendarOptions& options,
                       RealCalendarFigures* figures) {
    SplitMix rng(options.seed);
    const std::vector<Calendar> all = calendars();
    json calendarArray = json::array();
    for (const Calendar& c : all) {
        calendarArray.push_back(c.description);
    }
    auto runs = [&](const std::string& id) {
        for (const Calendar& c : all) {
            if (c.id == id) {
                return c.runsOnSearchDay;
            }
        }
        return false;
    };
    const json& original = doc.at("trips");
    json trips = json::array();
    RealCalendarFigures f;
    const double factors[] = {0.86, 0.93, 1.07, 1.15};
    double copies = 0;
    for (const auto& scheme : schemes()) {
        copies += static_cast<double>(scheme.size());
    }
    copies /= static_cast<double>(schemes().size());
    const double kept = std::min(1.0, static_cast<double>(options.maxTrips) /
                                          (copies * static_cast<double>(original.size())));
    for (std::size_t t = 0; t < original.size(); ++t) {
        const json& trip = original[t];
        const auto& scheme = schemes()[rng.next() % schemes().size()];
        if (!rng.chance(kept)) {
            continue;
        }
        const std::size_t n = trip.at("stops").size();
        for (std::size_t k = 0; k < scheme.size(); ++k) {
            std::size_t first = 0, end = n;
            int shift = 0;
            double factor = 1.0;
            if (k > 0) {
                shift = static_cast<int>(rng.next() % 9) - 4;
                factor = rng.chance(options.stretched) ? factors[rng.next() % 4] : 1.0;
                // A short turn: the copy leaves out a quarter of the route at one end.
                if (n >= 8 && rng.chance(options.shortTurns)) {
                    const std::size_t cut = 1 + rng.next() % (n / 4);
                    if (rng.next() % 2 == 0) {
                        first = cut;
                    } else {
                        end = n - cut;
                    }
                }
            }
            trips.push_back(copyOf(trip, scheme[k], shift, factor, first, end));
            f.stopEvents += end - first;
            f.tripsOnSearchDay += runs(scheme[k]) ? 1 : 0;
        }
    }
    f.trips = trips.size();
    doc["calendars"] = std::move(calendarArray);
    doc["trips"] = std::move(trips);
    if (figures != nullptr) {
        *figures = f;
    }
}

}  // namespace bench
