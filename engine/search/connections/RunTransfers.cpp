// Transfers of a search run: from a stop where a trip is left, the departures reached there,
// over walking links and over links to other timetables, boarded by new labels.

#include "engine/search/connections/RunTransfers.h"

#include <algorithm>

#include "engine/search/connections/Ranking.h"

namespace trasovnik::searchrun {

void RunTransfers::changesFrom(const std::vector<Label*>& changing, const StopEntry& e,
                               std::int32_t time, bool atVia) {
    counters_.changesTried += changing.size();
    const std::size_t tt = e.tt;
    // The labels as they leave the trip here; leaving a trip at a via stop meets the via
    // condition.
    std::vector<Label>& bases = changeBases_;
    bases.clear();
    for (const Label* l : changing) {
        PathNode* alight = nodes_.make();
        *alight = PathNode{l->node, time, e.tripDay,         e.trip, e.position,
                           e.stop,  e.tt, PathNode::kAlight, 0};
        Label base = *l;
        base.node = alight;
        base.flags |= kFlagWaiting | (atVia ? kFlagVia : 0);
        bases.push_back(base);
    }
    // Every label of one stop entry reaches the same departures: they are gathered once.
    const TransferKey key{e.tripDay, e.trip, time, e.stop, e.tt};
    if (!transferKeyValid_ || !(transferKey_ == key)) {
        transferKey_ = key;
        transferKeyValid_ = true;
        transferTargets_.clear();
        transferDepartures_.clear();
        // The stop entries that meet the same departures come within minutes of one another:
        // what was gathered long ago is forgotten rather than kept for the whole run.
        if (departures_.forgetOldGathered()) {
            gatheredEvents_.clear();
        }
        auto gather = [&](std::size_t toTt, std::uint16_t stop, std::int32_t earliest,
                          std::uint8_t walk) {
            TransferTarget t{
                toTt, stop, walk, static_cast<std::uint32_t>(transferDepartures_.size()), 0, false};
            bool gatheredNow = false;
            const std::span<const Departure> all =
                departures_.boardingAt(toTt, stop, earliest, gatheredNow);
            if (gatheredNow) {
                if (gatheredEvents_.capacity() < RunDepartures::kGatheredRoom) {
                    gatheredEvents_.reserve(RunDepartures::kGatheredRoom);
                }
                gatheredEvents_.resize(departures_.gathered().size(), nullptr);
            }
            // Without the trip just left among them, they are the departures reached with it
            // left out too: leaving out a departure that is not taken changes neither which
            // departure comes first in a group nor which ones overtake it.
            const bool excluded =
                toTt == tt && std::any_of(all.begin(), all.end(),
                                          [&](const Departure& d) { return d.trip == e.trip; });
            if (excluded) {
                departures_.gatherBoarding(toTt, stop, earliest, tt, e.trip, transferDepartures_);
                t.end = static_cast<std::uint32_t>(transferDepartures_.size());
            } else {
                t.gathered = true;
                t.begin = static_cast<std::uint32_t>(all.data() - departures_.gathered().data());
                t.end = t.begin + static_cast<std::uint32_t>(all.size());
            }
            if (t.end > t.begin) {
                transferTargets_.push_back(t);
            }
        };
        const cParametryHledaniRadu& p = params_.record(tt);
        gather(tt, e.stop, time + p.minimumTransfer, 0);
        for (const cPesiPrechod& w : combination_.timetable(tt).stops.walkingLinks(e.stop)) {
            gather(tt, w.stop, time + w.minutes, w.minutes);
        }
        for (const cOdkazDoRadu& link : combination_.crossLinks(tt).linksOf(e.stop)) {
            const std::size_t other = link.timetable;
            const int safe = std::max(p.safeTransfer, params_.record(other).safeTransfer);
            const int wait = std::max<int>(safe, link.value);
            gather(other, link.stop, time + wait, link.value);
        }
        // A stop reached twice (by two links) would meet its departures twice: then each
        // label takes all of them in turn, as the events' orders require.
        transferTargetsRepeat_ = false;
        for (std::size_t i = 0; i < transferTargets_.size() && !transferTargetsRepeat_; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (transferTargets_[i].tt == transferTargets_[j].tt &&
                    transferTargets_[i].stop == transferTargets_[j].stop) {
                    transferTargetsRepeat_ = true;
                    break;
                }
            }
        }
    }
    boardChanges(bases, tt, time);
}

}  // namespace trasovnik::searchrun
