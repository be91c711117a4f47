#include "app/shell/ViewTable.h"

namespace pelorvant {
namespace {

constexpr ViewTableRow kRows[] = {
    {kViewResults, u"VypisVysledku", kMenuResults, kMenuResults},
    {kViewMessageBox, u"ImageMessageBox", kMenuMessageText, kMenuMessageText},
    {kViewSetChoice, u"VyberRadu", kMenuSetChoice, kMenuSetChoice},
    {kViewSearchForm, u"ZaklFormular", kMenuSearchFormTouch, kMenuSearchFormKeypad},
    {kViewProgress, u"ProgressForm", kMenuProgress, kMenuProgress},
    {kViewListing, u"VypisSpoje", kMenuMessageText, kMenuMessageText},
    {kViewTextBoxPPC, u"TextBoxPPC", kMenuEntry, kMenuEntry},
    {kViewData, u"Data", kMenuDataTouch, kMenuDataUpdateList},
    {kViewDataExplorer, u"DataExplorer", kMenuDataExplorer, kMenuDataExplorer},
    {kViewStopTimetable, u"ZJRShowFrame", kMenuStopTimetable, kMenuStopTimetable},
    {kViewGpsNavigation, u"GPSNavigForm", kMenuMessageText, kMenuMessageText},
};

}  // namespace

std::span<const ViewTableRow> viewTable() {
    return kRows;
}

std::optional<ViewTableRow> findViewRow(int viewId) {
    for (const ViewTableRow& row : kRows) {
        if (row.viewId == viewId)
            return row;
    }
    return std::nullopt;
}

int viewMenu(const ViewTableRow& row, bool isNotSmartphone) {
    return isNotSmartphone ? row.touchMenu : row.keypadMenu;
}

}  // namespace pelorvant
