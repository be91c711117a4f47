#include "tools/uidrive/IdNames.h"

#include "app/program/tabs/TabHost.h"
#include "app/program/tabs/TabStrip.h"
#include "app/screens/data/CountryUpdateItems.h"
#include "app/screens/data/DataFileList.h"
#include "app/screens/data/DataFrame.h"
#include "app/screens/data/DataPage.h"
#include "app/screens/navigation/GPSNavigFormView.h"
#include "app/screens/options/CheckListPage.h"
#include "app/screens/options/ChoiceTables.h"
#include "app/screens/options/OptionsBasicPage.h"
#include "app/screens/options/OptionsFrame.h"
#include "app/screens/options/OptionsOperatorPage.h"
#include "app/screens/options/OptionsPage.h"
#include "app/screens/options/OptionsUpdatePage.h"
#include "app/screens/progress/ProgressFormView.h"
#include "app/screens/search/ConnectionList.h"
#include "app/screens/search/TextBoxPPCView.h"
#include "app/screens/search/VyberRaduView.h"
#include "app/screens/search/VypisSpojeView.h"
#include "app/screens/search/VypisVysledkuView.h"
#include "app/screens/search/ZaklFormularFrame.h"
#include "app/screens/search/ZaklFormularView.h"
#include "app/screens/stoptimetables/StopLineEdit.h"
#include "app/screens/stoptimetables/StopTimetableFormView.h"
#include "app/screens/stoptimetables/StopTimetableGrid.h"
#include "app/screens/stoptimetables/StopTimetablePages.h"
#include "app/screens/stoptimetables/ZJRShowFrame.h"
#include "app/shell/CalendarPopup.h"
#include "app/shell/ChoiceDropList.h"
#include "app/shell/ChoicePopup.h"
#include "app/shell/DateTimeField.h"
#include "app/shell/HintWindow.h"
#include "app/shell/ImageMessageBoxView.h"
#include "app/shell/KineticScroller.h"
#include "app/shell/ScrollList.h"
#include "app/shell/SpinField.h"
#include "app/shell/TabbedForm.h"
#include "app/shell/TextBox.h"
#include "app/shell/TextBoxEdit.h"
#include "app/shell/TextBoxList.h"
#include "app/shell/ViewTable.h"
#include "platform/shell/ShellMessages.h"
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

struct CommandName {
    std::string_view name;
    std::uint32_t id;
};

// The commands the program makes itself, not found in the menu sources.
constexpr CommandName kProgramCommands[] = {
    {"Done", platform::shell::IDOK},  // the menu bar's Done button
    {"TrainPosition", pelorvant::kCommandTrainPosition},
    {"ResetStopForm", pelorvant::kCommandResetStopForm},
    {"BackToSearchForm", pelorvant::kCommandBackToSearchForm},
    {"ClearFrom", pelorvant::kCommandClearFrom},
    {"ClearDirection", pelorvant::kCommandClearDirection},
    {"ClearLine", pelorvant::kCommandClearLine},
    {"FindFromLine", pelorvant::kCommandFindFromLine},
    {"QuickFind", pelorvant::kCommandQuickFind},
    {"QuickExit", pelorvant::kCommandQuickExit},
    {"QuickSwap", pelorvant::kCommandQuickSwap},
    {"QuickTicket", pelorvant::kCommandQuickTicket},
    {"QuickChangeTimetable", pelorvant::kCommandQuickChangeTimetable},
    {"QuickOptions", pelorvant::kCommandQuickOptions},
    {"QuickDetailedUpdate", pelorvant::kCommandQuickDetailedUpdate},
    {"QuickUpdateAll", pelorvant::kCommandQuickUpdateAll},
    {"QuickUpdateLoaded", pelorvant::kCommandQuickUpdateLoaded},
    {"UpdateAllCzech", pelorvant::kCommandUpdateAllCzech},
    {"UpdateLoadedCzech", pelorvant::kCommandUpdateLoadedCzech},
    {"DetailedUpdateCzech", pelorvant::kCommandDetailedUpdateCzech},
    {"UpdateAllSlovak", pelorvant::kCommandUpdateAllSlovak},
    {"UpdateLoadedSlovak", pelorvant::kCommandUpdateLoadedSlovak},
    {"DetailedUpdateSlovak", pelorvant::kCommandDetailedUpdateSlovak},
};

// A list of commands the program fills at run time: entry n is first + n × step, up to last.
struct CommandList {
    std::string_view name;
    std::uint32_t first;
    std::uint32_t step;
    std::uint32_t last;
};

constexpr CommandList kCommandLists[] = {
    // "Kategorie": Category+0 is "(bez omezení)", Category+n the n-th category.
    {"Category", kCommandNoCategory, 1, pelorvant::kCommandLastCategory},
    // The search form's "Navigace": the stop timetable of timetable n of the set.
    {"Timetable", pelorvant::kCommandFirstTimetable, 1, pelorvant::kCommandLastTimetable},
    // The pages of the stop-timetable result.
    {"StopTimetablePage", pelorvant::kCommandFirstPage, 1, pelorvant::kCommandLastPage},
    // The options' pages of timetable n of the set.
    {"ParametersPage", pelorvant::kCommandFirstParametersPage, 2,
     pelorvant::kCommandLastTimetablePage},
    {"LineKindsPage", pelorvant::kCommandFirstLineKindsPage, 2,
     pelorvant::kCommandLastTimetablePage},
    // "SMS jízdenka": the offered tickets.
    {"Ticket", pelorvant::kCommandFirstTicket, 1, pelorvant::kCommandLastTicket},
};

struct ControlName {
    std::string_view name;
    std::uintptr_t id;
};

// The control ids of the program's windows, each named as its constant less "k" and "Id". Views
// reuse ids (2034 is the list of the set choice, the results, the data view, the check-list
// pages and the stop timetable), so one id may have several names; a script uses the one of the
// window it means. Ids a window carries only while it is made (kTextBoxEditCreateId) or that name
// a notification rather than a window (kChoiceComboNotifyId) are left out.
constexpr ControlName kControlNames[] = {
    // Controls of the shell, found in many views.
    {"TextBoxEdit", pelorvant::kTextBoxEditId},
    {"TextBoxList", pelorvant::kTextBoxListId},
    {"TextBoxHint", pelorvant::kTextBoxHintId},
    {"ClearButton", pelorvant::kClearButtonId},
    {"DateTimeField", pelorvant::kDateTimeFieldId},
    {"MonthCalendar", pelorvant::kMonthCalendarId},
    {"NowButton", pelorvant::kNowButtonId},
    {"SpinUpDown", pelorvant::kSpinUpDownId},
    {"ChoiceDropList", pelorvant::kChoiceDropListId},
    {"ChoicePopupLabel", pelorvant::kChoicePopupLabelId},
    {"ChoicePopupBox", pelorvant::kChoicePopupBoxId},
    {"HintLabel", pelorvant::kHintLabelId},
    {"MessageLabel", pelorvant::kMessageLabelId},
    {"MessageList", pelorvant::kMessageListId},
    {"ScrollListBar", pelorvant::kScrollListBarId},
    {"KineticScroller", pelorvant::kKineticScrollerId},
    {"FormTabControl", pelorvant::kFormTabControlId},
    {"FormPage", pelorvant::kFormPageId},
    // The tabs.
    {"TabHost", pelorvant::kTabHostId},
    {"TabHeader", pelorvant::kTabHeaderId},
    {"TabAddButton", pelorvant::kTabAddButtonId},
    {"TabCloseButton", pelorvant::kTabCloseButtonId},
    // The search form, the set choice, the results and the listing.
    {"FromBox", pelorvant::kFromBoxId},
    {"ToBox", pelorvant::kToBoxId},
    {"ViaBox", pelorvant::kViaBoxId},
    {"SearchPageChild", pelorvant::kSearchPageChildId},
    {"DepartureRadio", pelorvant::kDepartureRadioId},
    {"ArrivalRadio", pelorvant::kArrivalRadioId},
    {"SetChoiceList", pelorvant::kSetChoiceListId},
    {"ConnectionList", pelorvant::kConnectionListId},
    {"ConnectionHint", pelorvant::kConnectionHintId},
    {"ListingHeader", pelorvant::kListingHeaderId},
    {"ListingList", pelorvant::kListingListId},
    {"EntryCategoryCombo", pelorvant::kEntryCategoryComboId},
    {"EntryCategoryLabel", pelorvant::kEntryCategoryLabelId},
    // The progress view.
    {"ProgressBar", pelorvant::kProgressBarId},
    {"ProgressTitle", pelorvant::kProgressTitleId},
    {"ProgressDetails", pelorvant::kProgressDetailsId},
    {"ProgressState", pelorvant::kProgressStateId},
    // The options.
    {"OptionsScrollBar", pelorvant::kOptionsScrollBarId},
    {"OptionsChoice", pelorvant::kOptionsChoiceId},
    {"OptionsHelp", pelorvant::kOptionsHelpId},
    {"CheckList", pelorvant::kCheckListId},
    {"FontChoice", pelorvant::kFontChoiceId},
    {"OperatorCategoryEdit", pelorvant::kOperatorCategoryEditId},
    {"CalendarEditCheck", pelorvant::kCalendarEditCheckId},
    {"CalendarSaveCheck", pelorvant::kCalendarSaveCheckId},
    {"UpdaterCheck", pelorvant::kUpdaterCheckId},
    {"UpdaterStartsCheck", pelorvant::kUpdaterStartsCheckId},
    {"AppUpdateCheck", pelorvant::kAppUpdateCheckId},
    // The data view.
    {"DataList", pelorvant::kDataListId},
    {"DataCaption", pelorvant::kDataCaptionId},
    {"DataTabControl", pelorvant::kDataTabControlId},
    {"UpdateButton", pelorvant::kUpdateButtonId},
    {"DownloadButton", pelorvant::kDownloadButtonId},
    {"DeleteButton", pelorvant::kDeleteButtonId},
    // The stop timetable's form and result.
    {"StFromBox", pelorvant::kStFromBoxId},
    {"StDirectionBox", pelorvant::kStDirectionBoxId},
    {"StLineBoxTouch", pelorvant::kStLineBoxTouchId},
    {"StLineBoxKeypad", pelorvant::kStLineBoxKeypadId},
    {"StWeekBox", pelorvant::kStWeekBoxId},
    {"StFromChoice", pelorvant::kStFromChoiceId},
    {"StChoice", pelorvant::kStChoiceId},
    {"StChild", pelorvant::kStChildId},
    {"StopTimetableTextPage", pelorvant::kStopTimetableTextPageId},
    {"StopTimetableGrid", pelorvant::kStopTimetableGridId},
    {"RouteStopsList", pelorvant::kRouteStopsListId},
    // The GPS navigation.
    {"RefitButton", pelorvant::kRefitButtonId},
    {"NavigationLabel", pelorvant::kNavigationLabelId},
    {"NavigationMap", pelorvant::kNavigationMapId},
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
    if (const std::size_t plus = word.find('+'); plus != std::string::npos) {
        const std::string_view list = std::string_view(word).substr(0, plus);
        const auto index = decimal(word.substr(plus + 1));
        for (const CommandList& entry : kCommandLists) {
            if (entry.name == list && index && *index <= (entry.last - entry.first) / entry.step) {
                return entry.first + *index * entry.step;
            }
        }
        return std::nullopt;
    }
    const std::string name = "Command" + word;
    for (const ResourceIdName& entry : kResourceIdNames) {
        if (name == entry.name) {
            return entry.id;
        }
    }
    for (const CommandName& entry : kProgramCommands) {
        if (entry.name == word) {
            return entry.id;
        }
    }
    return std::nullopt;
}

std::optional<std::uintptr_t> controlId(const std::string& word) {
    if (const auto number = decimal(word)) {
        return number;
    }
    for (const ControlName& control : kControlNames) {
        if (control.name == word) {
            return control.id;
        }
    }
    // A button that sends a command the program makes itself carries the command's id.
    for (const CommandName& entry : kProgramCommands) {
        if (entry.name == word) {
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
