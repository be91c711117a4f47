#pragma once
// The departures of the days one search run reaches, per timetable: taken from the file's
// cache of days the first time the run needs a day, and given back when the run ends, for the
// next search of the same day.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/search/connections/DayDepartureCache.h"

namespace trasovnik::searchrun {

// The departures of one stop on the days a walk over the run's window meets: a few days, kept
// without allocating.
class SmallDays {
public:
    void push_back(const DayDepartures::Stop& s) {
        if (size_ < few_.size()) {
            few_[size_] = s;
        } else {
            more_.push_back(s);
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    const DayDepartures::Stop& operator[](std::size_t i) const {
        return i < few_.size() ? few_[i] : more_[i - few_.size()];
    }

private:
    std::array<DayDepartures::Stop, 4> few_{};
    std::vector<DayDepartures::Stop> more_;
    std::size_t size_ = 0;
};

class RunDays {
public:
    RunDays() = default;
    ~RunDays() {
        for (File& f : files_) {
            for (std::unique_ptr<DayDepartures>& d : f.taken) {
                f.cache->giveBack(std::move(d));
            }
        }
    }
    RunDays(const RunDays&) = delete;
    RunDays& operator=(const RunDays&) = delete;

    // Timetable `tt` of `tripCount` trips takes its days from `cache`, for the trips whose
    // flags in `tripFlags` (which outlive the run) have `usableBit` set.
    void setFile(std::size_t tt, DayDepartureCache& cache,
                 const std::vector<std::uint32_t>& tripFlags, std::uint32_t usableBit,
                 std::size_t tripCount) {
        if (files_.size() <= tt) {
            files_.resize(tt + 1);
        }
        files_[tt] = File{&cache, &tripFlags, usableBit, tripCount, nullptr, {}};
    }
    DayDepartures& of(std::size_t tt, std::int64_t day) {
        File& f = files_[tt];
        for (const std::unique_ptr<DayDepartures>& d : f.taken) {
            if (d->day() == day) {
                return *d;
            }
        }
        // The usable trips are written down when the run first needs a day: a run that ends
        // before it needs none pays nothing for them.
        if (!f.usable) {
            auto usable = std::make_shared<UsableTrips>((f.tripCount + 63) / 64, 0);
            const std::size_t count = std::min(f.tripFlags->size(), f.tripCount);
            for (std::size_t t = 0; t < count; ++t) {
                if (((*f.tripFlags)[t] & f.usableBit) != 0) {
                    (*usable)[t / 64] |= std::uint64_t{1} << (t % 64);
                }
            }
            f.usable = std::move(usable);
        }
        f.taken.push_back(f.cache->take(static_cast<std::int32_t>(day), f.usable));
        return *f.taken.back();
    }

private:
    struct File {
        DayDepartureCache* cache = nullptr;
        const std::vector<std::uint32_t>* tripFlags = nullptr;
        std::uint32_t usableBit = 0;
        std::size_t tripCount = 0;
        std::shared_ptr<const UsableTrips> usable;
        std::vector<std::unique_ptr<DayDepartures>> taken;
    };
    std::vector<File> files_;
};

}  // namespace trasovnik::searchrun
