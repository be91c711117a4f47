#pragma once
// The trips of a search run's timetables as the run sees them: in an arrival search the run
// goes backwards in time, so the positions, times and rights of a trip are those of the real
// trip run backwards on mirrored minutes. And the run's minutes: relative to its start.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/data/DayNumber.h"
#include "engine/data/EngineException.h"
#include "engine/data/Trips.h"

namespace trasovnik::searchrun {

class RunTrips {
public:
    // The run reads `tables` (per timetable) in its direction; set once at its set-up.
    void setTables(std::vector<const cSpoje*> tables, bool mirrored) {
        tables_ = std::move(tables);
        mirrored_ = mirrored;
    }
    // The run's start on the timetables' clock (search days × kMinutesPerDay + minute).
    void setStart(std::int64_t base) { base_ = base; }
    std::size_t count() const { return tables_.size(); }
    bool mirrored() const { return mirrored_; }

    const cSpoje& of(std::size_t tt) const {
        if (tt >= tables_.size()) {
            raiseEngine(ENGINE_EXC_INDEX);
        }
        return *tables_[tt];
    }
    std::size_t realPosition(std::size_t tt, std::uint32_t t, std::size_t q) const {
        return mirrored_ ? of(tt).stopCount(t) - 1 - q : q;
    }
    int departureTau(std::size_t tt, std::uint32_t t, std::size_t q) const {
        const cSpoje& s = of(tt);
        return mirrored_ ? kLastMinuteOfDay - s.arrivalTime(t, s.stopCount(t) - 1 - q)
                         : s.departureTime(t, q);
    }
    int arrivalTau(std::size_t tt, std::uint32_t t, std::size_t q) const {
        const cSpoje& s = of(tt);
        return mirrored_ ? kLastMinuteOfDay - s.departureTime(t, s.stopCount(t) - 1 - q)
                         : s.arrivalTime(t, q);
    }
    bool mayBoard(std::size_t tt, std::uint32_t t, std::size_t q) const {
        const cSpoje& s = of(tt);
        return mirrored_ ? s.canAlight(t, s.stopCount(t) - 1 - q) : s.canBoard(t, q);
    }
    bool mayAlight(std::size_t tt, std::uint32_t t, std::size_t q) const {
        const cSpoje& s = of(tt);
        return mirrored_ ? s.canBoard(t, s.stopCount(t) - 1 - q) : s.canAlight(t, q);
    }
    std::uint16_t stopOf(std::size_t tt, std::uint32_t t, std::size_t q) const {
        return of(tt).stopAt(t, realPosition(tt, t, q));
    }
    // Minute `tau` of search day `searchDay`, relative to the run's start.
    std::int32_t relative(std::int32_t searchDay, int tau) const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(searchDay) * kMinutesPerDay +
                                         tau - base_);
    }

private:
    std::vector<const cSpoje*> tables_;
    bool mirrored_ = false;
    std::int64_t base_ = 0;
};

}  // namespace trasovnik::searchrun
