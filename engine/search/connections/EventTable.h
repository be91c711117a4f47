#pragma once
// Values of one search run found by a 64-bit key (the trip events that have labels waiting,
// the departures gathered at a stop and minute): an open-addressing table that grows by
// doubling, so that an entry costs no heap allocation of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/data/EngineException.h"

namespace trasovnik {

template <class Value>
class EventTable {
public:
    // The two largest keys mark free and erased slots; no search makes them (a trip event's key
    // would need timetable 255 and trip 2^32 - 1), and find() refuses them.
    static constexpr std::uint64_t kLastKey = ~std::uint64_t{0} - 2;

    // The value for `key`: value-initialised when the key is new (the caller stores its value
    // there). ENGINE_EXC_BAD_ARGUMENT for a key above kLastKey.
    [[gnu::always_inline]] Value& find(std::uint64_t key) {
        if (key > kLastKey) {
            raiseEngine(ENGINE_EXC_BAD_ARGUMENT);
        }
        if ((used_ + 1) * 2 > slots_.size()) {
            grow();
        }
        std::size_t i = hash(key) & (slots_.size() - 1);
        std::size_t tomb = kNone;
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.key == kFree) {
                Slot& target = tomb != kNone ? slots_[tomb] : s;
                if (tomb == kNone) {
                    ++used_;
                }
                target.key = key;
                target.value = Value{};
                return target.value;
            }
            if (s.key == key) {
                return s.value;
            }
            if (s.key == kErased && tomb == kNone) {
                tomb = i;
            }
        }
    }

    // Asks the processor to bring the slot where `key` is looked for first into its cache: a
    // loop that will look up many keys calls it some keys ahead, so that the look-ups do not
    // each wait for memory. Changes nothing.
    void prefetch(std::uint64_t key) const {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[hash(key) & (slots_.size() - 1)]);
        }
    }

    // The value for `key`, or null when the key has none; adds nothing.
    const Value* peek(std::uint64_t key) const {
        const std::size_t i = slotOf(key);
        return i != kNone ? &slots_[i].value : nullptr;
    }

    void erase(std::uint64_t key) {
        const std::size_t i = slotOf(key);
        if (i != kNone) {
            slots_[i].key = kErased;
        }
    }

    void clear() {
        slots_.clear();
        used_ = 0;
    }

private:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0}, kErased = kFree - 1;
    static constexpr std::size_t kNone = ~std::size_t{0};
    // 16 bytes for a pointer value: four slots to a cache line.
    struct Slot {
        std::uint64_t key = kFree;
        Value value{};
    };

    // The slot holding `key`, or kNone.
    std::size_t slotOf(std::uint64_t key) const {
        if (slots_.empty() || key > kLastKey) {
            return kNone;
        }
        for (std::size_t i = hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.key == kFree) {
                return kNone;
            }
            if (s.key == key) {
                return i;
            }
        }
    }

    static std::size_t hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }

    // Doubles the table (or keeps its size when erased slots fill it) and puts the live entries
    // back.
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        std::size_t live = 0;
        for (const Slot& s : old) {
            live += s.key <= kLastKey ? 1 : 0;
        }
        std::size_t size = old.empty() ? 1024 : old.size();
        while ((live + 1) * 4 > size) {
            size *= 2;
        }
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& s : old) {
            if (s.key <= kLastKey) {
                find(s.key) = s.value;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // live and erased slots
};

}  // namespace trasovnik
