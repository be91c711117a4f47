#include "app/screens/options/ChoiceTables.h"

#include "platform/resources/StringTable.h"
#include "resources/ResourceIds.h"

namespace pelorvant {

namespace {

// Each row: the string-table id of the text it shows, the value it stands for.
constexpr ChoiceRow kIntervals[] = {
    {kTextHours1, 60},   {kTextHours2, 120},  {kTextHours3, 180},   {kTextHours4, 240},
    {kTextHours5, 300},  {kTextHours6, 360},  {kTextHours7, 420},   {kTextHours8, 480},
    {kTextHours10, 600}, {kTextHours12, 720}, {kTextHours18, 1080}, {kTextDays1, 1440},
    {kTextDays2, 2880},  {kTextDays3, 4320},  {kTextDays4, 5760},   {kTextDays5, 7200},
};
constexpr ChoiceRow kMinimumTransfer[] = {
    {kTextNumber0, 0},   {kTextNumber1, 1},   {kTextNumber2, 2},   {kTextNumber3, 3},
    {kTextNumber4, 4},   {kTextNumber5, 5},   {kTextNumber6, 6},   {kTextNumber7, 7},
    {kTextNumber8, 8},   {kTextNumber9, 9},   {kTextNumber10, 10}, {kTextNumber12, 12},
    {kTextNumber14, 14}, {kTextNumber16, 16}, {kTextNumber18, 18}, {kTextNumber20, 20},
};
constexpr ChoiceRow kSafeTransfer[] = {
    {kTextNumber0, 0},   {kTextNumber2, 2},   {kTextNumber3, 3},   {kTextNumber4, 4},
    {kTextNumber6, 6},   {kTextNumber8, 8},   {kTextNumber10, 10}, {kTextNumber12, 12},
    {kTextNumber14, 14}, {kTextNumber16, 16}, {kTextNumber18, 18}, {kTextNumber20, 20},
    {kTextNumber22, 22}, {kTextNumber25, 25}, {kTextNumber27, 27}, {kTextNumber30, 30},
};
constexpr ChoiceRow kPenalty[] = {
    {kTextNumber2, 2},   {kTextNumber4, 4},   {kTextNumber6, 6},   {kTextNumber8, 8},
    {kTextNumber10, 10}, {kTextNumber14, 14}, {kTextNumber20, 20}, {kTextNumber25, 25},
    {kTextNumber30, 30}, {kTextNumber35, 35}, {kTextNumber40, 40}, {kTextNumber45, 45},
    {kTextNumber50, 50},
};
constexpr ChoiceRow kConnectionCounts[] = {
    {kTextNumber5, 5},   {kTextNumber6, 6},   {kTextNumber7, 7},   {kTextNumber8, 8},
    {kTextNumber9, 9},   {kTextNumber10, 10}, {kTextNumber12, 12}, {kTextNumber14, 14},
    {kTextNumber16, 16}, {kTextNumber18, 18}, {kTextNumber20, 20}, {kTextNumber25, 25},
};
// The operators as the settings store them, and the string-table texts the choice shows them by.
constexpr const char16_t* kOperators[] = {u"Vodafone", u"O2", u"T-Mobile", u"-"};
constexpr std::uint32_t kTextOperators[] = {kTextOperatorVodafone, kTextOperatorO2,
                                            kTextOperatorTMobile, kTextOperatorNone};
// Each row: the command, the string-table ids of the text listed in the choice and of the label.
constexpr QuickButtonRow kQuickButtons[] = {
    {kCommandQuickFind, kTextQuickFind, kTextQuickFind},
    {kCommandQuickSwap, kTextQuickSwap, kTextQuickSwap},
    {kCommandQuickExit, kTextQuickExit, kTextQuickExit},
    {kCommandQuickTicket, kTextQuickSmsTicket, kTextQuickSmsTicketShort},
    {kCommandQuickChangeTimetable, kTextQuickChangeTimetable, kTextQuickChangeTimetableShort},
    {kCommandQuickOptions, kTextQuickSettings, kTextQuickSettingsShort},
    {kCommandQuickDetailedUpdate, kTextQuickDetailedUpdate, kTextQuickDetailedUpdateShort},
    {kCommandQuickUpdateAll, kTextQuickUpdateAll, kTextQuickUpdateAllShort},
    {kCommandQuickUpdateLoaded, kTextQuickUpdateLoaded, kTextQuickUpdateLoadedShort},
    {kCommandUpdateTime, kTextQuickUpdateTime, kTextQuickUpdateTimeShort},
};

}  // namespace

std::u16string rowText(const ChoiceRow& row) {
    return platform::resources::loadResString(row.text);
}

std::u16string decimalText(std::int32_t value) {
    std::u16string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char16_t>(c));
    return text;
}

std::span<const ChoiceRow> intervalRows() {
    return kIntervals;
}
std::span<const ChoiceRow> minimumTransferRows() {
    return kMinimumTransfer;
}
std::span<const ChoiceRow> safeTransferRows() {
    return kSafeTransfer;
}
std::span<const ChoiceRow> transferPenaltyRows() {
    return kPenalty;
}
std::span<const ChoiceRow> connectionCountRows() {
    return kConnectionCounts;
}

std::optional<int> rowAtOrAbove(std::span<const ChoiceRow> rows, std::int32_t value) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value >= value) {
            // A value below the first row fits none: the lists start at their smallest sound value.
            if (i == 0 && value < rows[0].value)
                return std::nullopt;
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> rowEqualTo(std::span<const ChoiceRow> rows, std::int32_t value) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::int32_t rowValue(std::span<const ChoiceRow> rows, int row) {
    if (rows.empty())
        return 0;
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        row = 0;
    return rows[static_cast<std::size_t>(row)].value;
}

std::array<std::int32_t, 7> fontHeights(std::int32_t defaultHeight, bool highResolution) {
    const std::int32_t step = highResolution ? 2 : 1;
    std::array<std::int32_t, 7> heights{};
    for (int i = 0; i < 7; ++i)
        heights[static_cast<std::size_t>(i)] = defaultHeight + (i - 2) * step;
    return heights;
}

int fontRowForHeight(std::int32_t height, std::int32_t defaultHeight, bool highResolution) {
    const std::int32_t step = highResolution ? 2 : 1;
    const std::int32_t row = (height - defaultHeight) / step + 2;
    return row < 0 ? 0 : (row > 6 ? 6 : static_cast<int>(row));
}

std::span<const char16_t* const> operatorNames() {
    return kOperators;
}

std::vector<std::u16string> operatorTexts() {
    std::vector<std::u16string> texts;
    for (std::uint32_t id : kTextOperators)
        texts.push_back(platform::resources::loadResString(id));
    return texts;
}

int operatorRow(std::u16string_view name) {
    if (name == u"O2")
        return 1;
    if (name == u"T-Mobile")
        return 2;
    if (name == u"Vodafone")
        return 0;
    return 3;
}

std::span<const QuickButtonRow> quickButtonRows() {
    return kQuickButtons;
}

}  // namespace pelorvant
