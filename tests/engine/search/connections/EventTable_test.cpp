// The table a search run finds its events and gathered departures in: a key's value is found
// again after the table grew and after other keys were erased, and a look that adds nothing
// (peek) sees exactly the keys that are there. The largest keys mark free and erased slots:
// they are refused rather than taken for one.

#include "engine/search/connections/EventTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/data/EngineException.h"

namespace trasovnik::testing {
namespace {

// Keys as a search run makes them: timetable, trip, position and trip day in one word, many
// of them close together.
std::uint64_t keyOf(std::uint64_t trip, std::uint64_t position, std::uint64_t day) {
    return (trip << 24) ^ (position << 16) ^ day;
}

TEST(EventTable, FindsWhatItHoldsAfterGrowingAndErasing) {
    EventTable<int> table;
    std::map<std::uint64_t, int> expected;
    // Enough keys for the table to grow several times; every third one erased again, so that
    // later keys are filed over erased places.
    int value = 1;
    for (std::uint64_t trip = 0; trip < 2000; ++trip) {
        for (std::uint64_t position = 0; position < 5; ++position) {
            const std::uint64_t key = keyOf(trip, position, trip % 3);
            table.prefetch(key);
            EXPECT_EQ(table.peek(key), nullptr);
            table.find(key) = value;
            expected[key] = value;
            if (value % 3 == 0) {
                table.erase(key);
                expected.erase(key);
            }
            ++value;
        }
    }
    for (std::uint64_t trip = 0; trip < 2000; ++trip) {
        for (std::uint64_t position = 0; position < 6; ++position) {
            const std::uint64_t key = keyOf(trip, position, trip % 3);
            const auto it = expected.find(key);
            const int* seen = table.peek(key);
            if (it == expected.end()) {
                EXPECT_EQ(seen, nullptr) << trip << "/" << position;
            } else {
                ASSERT_NE(seen, nullptr) << trip << "/" << position;
                EXPECT_EQ(*seen, it->second);
                EXPECT_EQ(table.find(key), it->second);
            }
        }
    }
    // A key found anew after erasing starts from a new value.
    const std::uint64_t erased = keyOf(0, 2, 0);
    ASSERT_EQ(expected.count(erased), 0u);
    EXPECT_EQ(table.find(erased), 0);
}

TEST(EventTable, AnEmptyOrClearedTableHoldsNothing) {
    EventTable<int> table;
    table.prefetch(7);
    EXPECT_EQ(table.peek(7), nullptr);
    table.erase(7);
    table.find(7) = 3;
    ASSERT_NE(table.peek(7), nullptr);
    table.clear();
    EXPECT_EQ(table.peek(7), nullptr);
    EXPECT_EQ(table.find(7), 0);
}

TEST(EventTable, TheKeysThatMarkFreeAndErasedSlotsAreRefused) {
    EventTable<int> table;
    constexpr std::uint64_t kLast = EventTable<int>::kLastKey;
    table.find(kLast) = 5;
    table.find(0) = 6;
    for (const std::uint64_t key : {kLast + 1, kLast + 2}) {
        try {
            table.find(key);
            ADD_FAILURE() << "key " << key << " was taken";
        } catch (const EngineException& e) {
            EXPECT_EQ(e.code(), ENGINE_EXC_BAD_ARGUMENT);
        }
        EXPECT_EQ(table.peek(key), nullptr);
        table.erase(key);
    }
    // Neither the refusals nor the erasing of those keys touched the keys held.
    ASSERT_NE(table.peek(kLast), nullptr);
    EXPECT_EQ(*table.peek(kLast), 5);
    ASSERT_NE(table.peek(0), nullptr);
    EXPECT_EQ(*table.peek(0), 6);
}

}  // namespace
}  // namespace trasovnik::testing
