// When one label makes another needless on a trip event: the rule as the pruning walk judges
// it at the event's minute, as the quick turn-away judges it outright, and that outright
// dominance holds at every minute (else the quick turn-away would drop labels the walk keeps).

#include <gtest/gtest.h>

#include "engine/search/connections/LabelDominance.h"

namespace trasovnik::testing {
namespace {

using searchrun::dominates;
using searchrun::dominatesOutright;
using searchrun::Judged;
using searchrun::kFlagBus;
using searchrun::kFlagSc;
using searchrun::kFlagVia;
using searchrun::LabelValues;

struct Counters {
    std::uint8_t transfers = 1, penalty = 2, shortfall = 3, walking = 10;
};

LabelValues valuesOf(std::int32_t start, std::int32_t rank, Counters c, std::uint32_t flags) {
    return LabelValues{start, rank,
                       LabelValues::pack(c.transfers, c.penalty, c.shortfall, c.walking), flags};
}

struct Case {
    const char* what;
    LabelValues d, n;
    bool atMinute, outright;  // at minute kMinute
};

constexpr std::int32_t kMinute = 100;

Counters walking(std::uint8_t minutes) {
    Counters c;
    c.walking = minutes;
    return c;
}
Counters transfers(std::uint8_t count) {
    Counters c;
    c.transfers = count;
    return c;
}

const Case kCases[] = {
    {"the same values", valuesOf(0, 1000, {}, 0), valuesOf(0, 1000, {}, 0), true, true},
    {"a worse rank", valuesOf(0, 1001, {}, 0), valuesOf(0, 1000, {}, 0), false, false},
    {"walking within the tolerance", valuesOf(0, 1000, walking(14), 0),
     valuesOf(0, 1000, walking(10), 0), true, false},
    {"walking beyond the tolerance", valuesOf(0, 1000, walking(15), 0),
     valuesOf(0, 1000, walking(10), 0), false, false},
    {"an earlier start", valuesOf(-1, 1000, {}, 0), valuesOf(0, 1000, {}, 0), false, false},
    {"an earlier start, clearly better", valuesOf(-1, 833, {}, 0), valuesOf(0, 1000, {}, 0), true,
     true},
    {"a sixth better is not clearly better", valuesOf(-1, 834, {}, 0), valuesOf(0, 1000, {}, 0),
     false, false},
    {"more transfers, clearly better", valuesOf(0, 500, transfers(2), 0),
     valuesOf(0, 1000, transfers(1), 0), false, false},
    {"more walking, clearly better", valuesOf(0, 500, walking(100), 0),
     valuesOf(0, 1000, walking(10), 0), true, true},
    {"via missing where the other meets it", valuesOf(0, 500, {}, 0),
     valuesOf(0, 1000, {}, kFlagVia), false, false},
    {"via met where the other does not", valuesOf(0, 1000, {}, kFlagVia), valuesOf(0, 1000, {}, 0),
     true, true},
    {"an SC trip the other does not ride", valuesOf(0, 500, {}, kFlagSc), valuesOf(0, 1000, {}, 0),
     false, false},
    {"no SC trip where the other rides one", valuesOf(0, 1000, {}, 0),
     valuesOf(0, 1000, {}, kFlagSc), true, true},
    // At minute 100 a start at 40 rides 60 minutes, one at 10 rides 90.
    {"a bus start against none, two thirds as long", valuesOf(40, 1000, {}, kFlagBus),
     valuesOf(10, 1000, {}, 0), false, false},
    {"a bus start against none, shorter", valuesOf(41, 1000, {}, kFlagBus),
     valuesOf(10, 1000, {}, 0), true, false},
    {"a bus start against none, clearly better", valuesOf(0, 500, {}, kFlagBus),
     valuesOf(0, 1000, {}, 0), false, false},
    {"both bus, clearly better, no earlier", valuesOf(0, 500, walking(100), kFlagBus),
     valuesOf(0, 1000, {}, kFlagBus), true, true},
    {"both bus, clearly better, earlier", valuesOf(-1, 500, {}, kFlagBus),
     valuesOf(0, 1000, {}, kFlagBus), true, false},
    {"no bus start where the other has one", valuesOf(0, 1000, {}, 0),
     valuesOf(0, 1000, {}, kFlagBus), true, true},
};

TEST(LabelDominance, JudgesEachConditionAtTheMinuteAndOutright) {
    for (const Case& c : kCases) {
        EXPECT_EQ(dominates<Judged::kAtMinute>(c.d, c.n, kMinute), c.atMinute) << c.what;
        EXPECT_EQ(dominatesOutright(c.d, c.n), c.outright) << c.what;
    }
}

TEST(LabelDominance, OutrightDominanceHoldsAtEveryMinute) {
    // Labels around one newcomer: ranks a little and clearly better or worse, each counter one
    // lower or higher, starts earlier and later, every flag combination, at several minutes.
    const Counters base{2, 7, 3, 12};
    const std::int32_t nRank = 5000, nStart = 20;
    const std::int32_t ranks[] = {nRank - 1000, nRank - 1, nRank, nRank + 1, nRank * 8 / 10};
    const std::uint32_t flagSets[] = {0,
                                      kFlagVia,
                                      kFlagSc,
                                      kFlagBus,
                                      kFlagVia | kFlagSc,
                                      kFlagSc | kFlagBus,
                                      kFlagVia | kFlagBus,
                                      kFlagVia | kFlagSc | kFlagBus};
    std::size_t outright = 0, notOutright = 0;
    for (const std::uint32_t nFlags : flagSets) {
        const LabelValues n = valuesOf(nStart, nRank, base, nFlags);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            for (const std::int64_t step : {-1, 0, 1}) {
                const std::uint64_t counters =
                    n.counters + (static_cast<std::uint64_t>(step) << (16 * lane));
                for (const std::int32_t start : {nStart - 1, nStart, nStart + 1}) {
                    for (const std::uint32_t flags : flagSets) {
                        for (const std::int32_t rank : ranks) {
                            const LabelValues d{start, rank, counters, flags};
                            if (!dominatesOutright(d, n)) {
                                ++notOutright;
                                continue;
                            }
                            ++outright;
                            for (const std::int32_t minute : {21, 30, 60, 300}) {
                                EXPECT_TRUE(dominates<Judged::kAtMinute>(d, n, minute))
                                    << "lane " << lane << " step " << step << " start " << start
                                    << " flags " << flags << " rank " << rank << " minute "
                                    << minute;
                            }
                        }
                    }
                }
            }
        }
    }
    // The grid reaches both answers.
    EXPECT_GT(outright, 0u);
    EXPECT_GT(notOutright, 0u);
}

}  // namespace
}  // namespace trasovnik::testing
