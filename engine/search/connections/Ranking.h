#pragma once
// How the connection search weighs a journey: one rank number over its duration o, transfers
// g, transfer penalty sum h, transfer shortfall l and walking minutes m, and its class, the
// tolerance in minutes within which two journeys count as near. Every part of the search that
// weighs journeys or labels takes its weights from here.

#include <algorithm>
#include <cstdint>

namespace trasovnik {

// What each minute or transfer adds to the rank. The penalty sum counts once per minute of
// duration, up to kRankPenaltyMinutes of them; every rank starts at kRankBase.
inline constexpr std::int32_t kRankPerMinute = 64;
inline constexpr std::int32_t kRankPerWalkingMinute = 16;
inline constexpr std::int32_t kRankPerShortfallMinute = 128;
inline constexpr std::int32_t kRankPerTransfer = 256;
inline constexpr std::int32_t kRankPenaltyMinutes = 128;
inline constexpr std::int32_t kRankBase = 1;

// Walking minutes within which a journey counts as walking no more than another.
inline constexpr std::int32_t kWalkingTolerance = 4;

inline constexpr std::int32_t kNoClass = 30000;  // a journey that rode no trip

inline std::int32_t rankOf(std::int32_t o, std::int32_t g, std::int32_t h, std::int32_t l,
                           std::int32_t m) {
    return kRankPerMinute * o + kRankPerWalkingMinute * m + kRankPerShortfallMinute * l +
           kRankPerTransfer * g + h * std::min(o, kRankPenaltyMinutes) + kRankBase;
}

// Whether rank `a` is clearly better than rank `b`: `b` is more than a fifth above it.
template <class Rank>
constexpr bool ranksClearlyBelow(Rank a, Rank b) {
    return 12 * a < 10 * b;
}

// Whether a journey of `a` minutes lasts less than two thirds of one of `b` minutes: then a
// journey that starts in a bus timetable may outdo one that does not.
constexpr bool underTwoThirds(std::int32_t a, std::int32_t b) {
    return 15 * a < 10 * b;
}

inline std::int32_t classOf(std::int32_t duration) {
    return std::min(duration / 14, 12);
}

}  // namespace trasovnik
