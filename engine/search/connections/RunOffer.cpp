// The offer of a journey that reaches a To stop: its candidate is built, tidied and checked
// against the candidates found, and when admitted, the first find and the progress are sent.

#include <algorithm>

#include "engine/search/connections/Ranking.h"
#include "engine/search/connections/RunSearcher.h"
#include "platform/core/MessageIds.h"
#include "platform/core/MessageLoop.h"

namespace trasovnik::searchrun {

void Searcher::offer(const Label& l, const StopEntry& e, std::int32_t time) {
    ++counters_.candidatesOffered;
    const std::size_t tt = e.tt;
    const std::uint32_t f = stopFlagsOf(tt, e.stop);
    if ((l.flags & kFlagVia) == 0 && (f & kStopVia) == 0) {
        return;
    }
    if (l.node == nullptr || l.node->kind != PathNode::kBoard) {
        return;
    }
    const std::int32_t toIndex = toIndex_[tt][e.stop];
    if (toIndex < 0) {
        return;
    }
    const cZastavkaZadani& to = work_.to[static_cast<std::size_t>(toIndex)];
    Candidate c;
    c.node = l.node;
    c.alightPosition = e.position;
    c.toIndex = toIndex;
    c.start = l.start;
    c.arrival = time + to.walkMinutes;
    c.o = c.arrival - c.start;
    c.g = l.transfers;
    c.h = l.penalty;
    c.l = l.shortfall;
    c.m = std::min(255, l.walking + to.walkMinutes);
    c.sc = (l.flags & kFlagSc) != 0;
    c.bus = (l.flags & kFlagBus) != 0;
    c.rank = rankOf(c.o, c.g, c.h, c.l, c.m);
    c.cls = classOf(c.o);
    const Journey j{c.start, c.o, c.g, c.h, c.l, c.m, c.rank, c.sc, c.bus};
    if (!selection_.accepted(j)) {
        return;
    }
    // The tidied journey must pass again with its final values.
    if (!tidy(c) ||
        !selection_.accepted(Journey{c.start, c.o, c.g, c.h, c.l, c.m, c.rank, c.sc, c.bus})) {
        return;
    }
    if (!hasVia_ && rules().passesAStopTwice(pathOf(c))) {
        return;  // a via place may lie on the way out and back
    }
    // Leg signature, re-boarding and slots, last leg first.
    const PathNode* firstBoard = nullptr;
    for (const PathNode* b = c.node; b != nullptr && b->kind == PathNode::kBoard;) {
        c.trips.push_back(RiddenTrip{b->tt, b->trip, b->tripDay});
        firstBoard = b;
        const PathNode* a = b->parent;
        if (a == nullptr || a->kind != PathNode::kAlight) {
            break;
        }
        const PathNode* prev = a->parent;
        if (prev != nullptr && prev->tt == b->tt && prev->trip == b->trip &&
            prev->tripDay == b->tripDay && a->position == b->position) {
            return;  // left a trip and boarded it again where it was left
        }
        b = prev;
    }
    auto slotOf = [](const PathNode* b) {
        return (static_cast<std::uint64_t>(b->tt) << 56) ^
               (static_cast<std::uint64_t>(b->trip) << 24) ^
               (static_cast<std::uint64_t>(b->position) << 16) ^
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(b->tripDay));
    };
    c.lastSlot = slotOf(c.node);
    c.firstSlot = slotOf(firstBoard);
    {
        // Stops ridden on the first leg: up to its alighting, or the end for a direct trip.
        std::int32_t alightPos = c.alightPosition;
        for (const PathNode* b = c.node; b != firstBoard;) {
            const PathNode* a = b->parent;
            alightPos = a->position;
            b = a->parent;
        }
        c.firstStops = alightPos - firstBoard->position;
    }
    admit(std::move(c));
}

void Searcher::admit(Candidate c) {
    if (!selection_.admit(std::move(c))) {
        return;
    }
    if (!firstFoundSent_ && selection_.collectedWithinStandard() >= 1) {
        firstFoundSent_ = true;
        platform::sendMessage(window_, platform::WM_ENGINE_FIRST_FOUND);
    }
    const std::int32_t wanted = selection_.wanted();
    sendProgress(std::min(selection_.selectedCount(), wanted) * 100 / std::max(wanted, 1));
}

}  // namespace trasovnik::searchrun
