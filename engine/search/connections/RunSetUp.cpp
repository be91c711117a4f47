// Set-up of a search run: mirrored time for an arrival search, the start shift, validity of
// the timetables, the windows, and the marking of the From, To and via stops.

#include "engine/search/connections/RunSearcher.h"

#include <algorithm>

#include "engine/search/connections/FileSearchTables.h"

namespace trasovnik::searchrun {

std::int32_t Searcher::setUp(const cZadaniHledani& request, int currentMinute, int currentDay) {
    if (request.from.empty() || request.to.empty()) {
        return kSearchNoCandidates;
    }
    work_ = request;
    mirrored_ = request.arrival != 0;
    std::vector<const cSpoje*> tables;
    for (std::size_t tt = 0; tt < combination_.count(); ++tt) {
        tables.push_back(&combination_.timetable(tt).trips);
    }
    trips_.setTables(std::move(tables), mirrored_);
    std::int32_t minute = work_.minute;
    std::int32_t day = work_.day;
    if (mirrored_) {
        minute = kLastMinuteOfDay - minute;
        day = kMirrorDay - day;
        std::swap(work_.from, work_.to);
    }
    // Request minutes are local at the first From stop; the search runs on timetable minutes.
    // Mirrored minutes run backwards, so there the shift is added.
    const cZastavkaZadani& first = work_.from.front();
    const int shift = shiftOf(static_cast<std::size_t>(first.timetable), first.stop);
    minute = mirrored_ ? minute + shift : minute - shift;
    while (minute < 0) {
        minute += kMinutesPerDay;
        --day;
    }
    while (minute >= kMinutesPerDay) {
        minute -= kMinutesPerDay;
        ++day;
    }
    startMinute_ = minute;
    startDay_ = day;
    base_ = static_cast<std::int64_t>(day) * kMinutesPerDay + minute;
    trips_.setStart(base_);

    bool valid = false;
    for (std::size_t tt = 0; tt < combination_.count() && !valid; ++tt) {
        const cKalendare& c = trips_.of(tt).calendars();
        std::int32_t lo = c.firstDay(), hi = c.lastDay();
        if (mirrored_) {
            lo = kMirrorDay - c.lastDay();
            hi = kMirrorDay - c.firstDay();
        }
        valid = lo <= startDay_ && startDay_ <= hi;
    }
    if (!valid) {
        return kSearchNoValidTimetable;
    }

    params_.prepare();
    const std::int32_t wanted = params_.wantedConnections();
    standardWindow_ = params_.standardWindow();
    maximumWindow_ = params_.maximumWindow();
    endRel_ = maximumWindow_;
    departures_.setWindow(base_, endRel_);
    events_.setEnd(endRel_);
    hasVia_ = !work_.via.empty();

    if (mirrored_ && !nextOrPrevious_) {
        const std::int64_t t = base_;
        const std::int64_t now =
            (kLastMinuteOfDay - currentMinute) +
            static_cast<std::int64_t>(kMirrorDay - currentDay) * kMinutesPerDay;
        if (t + 15 < now) {
            standardWindow_ = static_cast<std::int32_t>(
                std::max<std::int64_t>(15, std::min<std::int64_t>(standardWindow_, now - t)));
        }
    }
    selection_.setUp(wanted, standardWindow_);
    progressStep_ = std::max(standardWindow_ / 20, 1);
    nextProgress_ = progressStep_;

    buckets_.assign(static_cast<std::size_t>(maximumWindow_) + 1, Bucket{});
    const std::size_t n = combination_.count();
    // What the last search marked is put back, stop by stop: a search marks a few stops, and
    // a file may have tens of thousands.
    fromIndex_.resize(n);
    toIndex_.resize(n);
    bool indexesFit = true;
    for (std::size_t tt = 0; tt < n; ++tt) {
        cParametryHledaniRadu& record = params_.record(tt);
        for (const std::uint32_t stop : record.requestStops) {
            if (stop < record.stopFlags.size()) {
                record.stopFlags[stop] &= ~kStopRequestBits;
            }
        }
        record.requestStops.clear();
        indexesFit = indexesFit && fromIndex_[tt].size() == combination_.stopCount(tt) &&
                     toIndex_[tt].size() == combination_.stopCount(tt);
        departures_.setIndex(tt, n, searchTablesOf(combination_.loaded(tt)).departures(mirrored_));
    }
    if (indexesFit) {
        for (const auto& [tt, stop] : indexedStops_) {
            if (tt < n) {
                fromIndex_[tt][stop] = -1;
                toIndex_[tt][stop] = -1;
            }
        }
    } else {
        for (std::size_t tt = 0; tt < n; ++tt) {
            fromIndex_[tt].assign(combination_.stopCount(tt), -1);
            toIndex_[tt].assign(combination_.stopCount(tt), -1);
        }
    }
    indexedStops_.clear();
    // The departures of each day come from the file's days kept for the same usable trips.
    for (std::size_t tt = 0; tt < n; ++tt) {
        departures_.setDays(tt, searchTablesOf(combination_.loaded(tt)).days(mirrored_),
                            params_.record(tt).tripFlags, kTripUsable, trips_.of(tt).tripCount());
    }

    // Marks one list; returns the number of stops marked.
    auto mark = [&](bool asFrom, bool onlyOwn) {
        int marked = 0;
        const auto& list = asFrom ? work_.from : work_.to;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const cZastavkaZadani& c = list[k];
            if (onlyOwn && c.walkMinutes != 0) {
                continue;
            }
            const auto tt = static_cast<std::size_t>(c.timetable);
            std::uint32_t& f = stopFlags(tt, c.stop);
            if ((f & (kStopFrom | kStopTo)) != 0) {
                continue;
            }
            params_.record(tt).requestStops.push_back(c.stop);
            indexedStops_.emplace_back(tt, c.stop);
            if (asFrom) {
                f |= kStopFrom | (c.walkMinutes != 0 ? kStopFromOnFoot : 0);
                fromIndex_[tt][c.stop] = static_cast<std::int32_t>(k);
            } else {
                f |= kStopTo | (c.walkMinutes != 0 ? kStopToOnFoot : 0);
                toIndex_[tt][c.stop] = static_cast<std::int32_t>(k);
            }
            ++marked;
        }
        return marked;
    };
    int secondAndFourth = 0;
    if (work_.to.size() < work_.from.size()) {
        mark(false, true);
        secondAndFourth += mark(true, true);
        mark(false, false);
        secondAndFourth += mark(true, false);
    } else {
        mark(true, true);
        secondAndFourth += mark(false, true);
        mark(true, false);
        secondAndFourth += mark(false, false);
    }
    if (secondAndFourth == 0) {
        return kSearchOverlap;
    }
    for (const cZastavkaZadani& v : work_.via) {
        const auto tt = static_cast<std::size_t>(v.timetable);
        stopFlags(tt, v.stop) |= kStopVia;
        params_.record(tt).requestStops.push_back(v.stop);
    }
    return 0;
}

}  // namespace trasovnik::searchrun
