#include "engine/search/connections/TripPatterns.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/data/TimetableFile.h"
#include "engine/search/connections/RouteVariant.h"

namespace trasovnik {

namespace {

// Values grouped by stop, in the order `forEach` gives them: it calls its argument with every
// (stop, value) pair, once to count them and once to place them; `begin` gets per stop where
// its values begin, and the end. Pairs of a stop outside the file are left out.
template <class Value, class ForEach>
void groupByStop(std::size_t stopCount, ForEach forEach, std::vector<std::uint32_t>& begin,
                 std::vector<Value>& values) {
    begin.assign(stopCount + 1, 0);
    forEach([&](std::size_t stop, const Value&) {
        if (stop < stopCount) {
            ++begin[stop + 1];
        }
    });
    for (std::size_t s = 0; s < stopCount; ++s) {
        begin[s + 1] += begin[s];
    }
    values.resize(begin[stopCount]);
    std::vector<std::uint32_t> next(begin.begin(), begin.end() - 1);
    forEach([&](std::size_t stop, const Value& value) {
        if (stop < stopCount) {
            values[next[stop]++] = value;
        }
    });
}

}  // namespace

TripPatterns::TripPatterns(const cJizdniRad& file) {
    const cSpoje& trips = file.trips;
    const std::size_t stopCount = file.stops.stopCount();
    std::map<std::vector<std::uint16_t>, std::uint32_t> known;
    // The trips of a route variant call at the same stops: only the first trip of each
    // variant has a sequence to look at.
    std::unordered_set<std::uint64_t> variantsSeen;
    std::vector<std::uint16_t> sequence;
    begin_.push_back(0);
    for (std::uint32_t t = 0; t < trips.tripCount(); ++t) {
        if (!variantsSeen.insert(routeVariantOf(trips.trip(t))).second) {
            continue;
        }
        sequence.clear();
        for (std::size_t q = 0; q < trips.stopCount(t); ++q) {
            sequence.push_back(trips.stopAt(t, q));
        }
        if (sequence.size() < 2 || known.contains(sequence)) {
            continue;
        }
        known.emplace(sequence, static_cast<std::uint32_t>(begin_.size() - 1));
        stops_.insert(stops_.end(), sequence.begin(), sequence.end());
        begin_.push_back(static_cast<std::uint32_t>(stops_.size()));
    }
    groupByStop(
        stopCount,
        [&](auto add) {
            for (std::size_t p = 0; p + 1 < begin_.size(); ++p) {
                for (std::uint32_t i = begin_[p]; i < begin_[p + 1]; ++i) {
                    add(stops_[i], PatternCall{static_cast<std::uint32_t>(p), i - begin_[p]});
                }
            }
        },
        callBegin_, calls_);
    // Walking links by the stop they lead to.
    groupByStop(
        stopCount,
        [&](auto add) {
            for (std::size_t s = 0; s < stopCount; ++s) {
                for (const cPesiPrechod& w : file.stops.walkingLinks(s)) {
                    add(w.stop, static_cast<std::uint16_t>(s));
                }
            }
        },
        walkBegin_, walkFrom_);
}

}  // namespace trasovnik
