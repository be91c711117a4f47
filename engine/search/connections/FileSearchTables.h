#pragma once
// What the connection search reads of a timetable file besides the file itself: the departure
// index in both directions (departure and arrival searches), the trip patterns and the
// departures of the days searched. The index and patterns depend only on the file: they are
// built once, by the first search over it, and every later search reads them; a set's load
// builds nothing for the search, so it stays small and quick.

#include <cstddef>

#include "engine/data/LoadedTimetable.h"
#include "engine/search/connections/DayDepartureCache.h"
#include "engine/search/connections/StopDepartureIndex.h"
#include "engine/search/connections/TripPatterns.h"

namespace trasovnik {

class cJizdniRad;

class FileSearchTables : public FileAttachment {
public:
    // The file must outlive the tables.
    explicit FileSearchTables(const cJizdniRad& file);

    const StopDepartureIndex& departures(bool mirrored) const {
        return mirrored ? mirrored_ : forward_;
    }
    const TripPatterns& patterns() const { return patterns_; }
    // The departures of the days searched in a direction, kept for the next searches.
    DayDepartureCache& days(bool mirrored) const { return mirrored ? mirroredDays_ : forwardDays_; }
    std::size_t bytes() const { return forward_.bytes() + mirrored_.bytes(); }

private:
    FileSearchTables(const cJizdniRad& file, bool compilerOrder);

    StopDepartureIndex forward_;
    StopDepartureIndex mirrored_;
    TripPatterns patterns_;
    mutable DayDepartureCache forwardDays_{forward_};
    mutable DayDepartureCache mirroredDays_{mirrored_};
};

// The tables of a loaded file: made by the first search over it, kept while it is loaded and
// shared by every set that holds it.
const FileSearchTables& searchTablesOf(LoadedTimetable& loaded);

}  // namespace trasovnik
