#include "tools/uidrive/IdNames.h"

#include "app/shell/ViewTable.h"
#include "resources/ResourceIds.h"

#include <string_view>

namespace uidrive {

namespace {

struct ViewName {
    std::string_view name;
    int id;
};

constexpr ViewName kViewNames[] = {
    {"SetChoice", pelorvant::kViewSetChoice},
    {"Results", pelorvant::kViewResults},
    {"MessageBox", pelorvant::kViewMessageBox},
    {"SearchForm", pelorvant::kViewSearchForm},
    {"Progress", pelorvant::kViewProgress},
    {"Options", pelorvant::kViewOptions},
    {"Listing", pelorvant::kViewListing},
    {"TextBoxPPC", pelorvant::kViewTextBoxPPC},
    {"Wizard", pelorvant::kViewWizard},
    {"Data", pelorvant::kViewData},
    {"DataExplorer", pelorvant::kViewDataExplorer},
    {"StopTimetable", pelorvant::kViewStopTimetable},
    {"GpsNavigation", pelorvant::kViewGpsNavigation},
};

// The number a word spells when it is all decimal digits (at most nine of them).
std::optional<std::uint32_t> decimal(const std::string& word) {
    if (word.empty() || word.size() > 9) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> commandId(const std::string& word) {
    if (const auto number = decimal(word)) {
        return number;
    }
    const std::string name = "Command" + word;
    for (const ResourceIdName& entry : kResourceIdNames) {
        if (name == entry.name) {
            return entry.id;
        }
    }
    return std::nullopt;
}

std::optional<int> viewId(const std::string& word) {
    if (const auto number = decimal(word)) {
        return static_cast<int>(*number);
    }
    for (const ViewName& view : kViewNames) {
        if (view.name == word) {
            return view.id;
        }
    }
    return std::nullopt;
}

}  // namespace uidrive
