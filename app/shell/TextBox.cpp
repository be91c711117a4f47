#include "app/shell/TextBox.h"

#include "app/core/Cp1250.h"
#include "app/core/ExceptionExit.h"
#include "app/core/PrivateMessages.h"
#include "app/core/TextConversion.h"
#include "app/shell/FieldControls.h"
#include "app/shell/FieldLook.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/ShellWindowClass.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/core/MessageLoop.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/StringTable.h"
#include "platform/shell/MenuFromTemplate.h"
#include "platform/shell/MessageBox.h"
#include "platform/shell/PopupMenu.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Paint.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowStyles.h"

#include <algorithm>

namespace pelorvant {

namespace ui = platform::ui;
namespace controls = platform::controls;
using platform::MsgResult;

namespace {

std::u16string placeholderText() {
    return platform::resources::loadResString(kTextGpsPlaceholder);
}

}  // namespace

cTextBox::cTextBox(ObjectNames& objectNames, const TextBoxOptions& options)
    : names_(objectNames),
      gpsFlag_(options.gpsPosition),
      edit_(*this),
      display_(*this),
      slots_(kSuggestionSlots),
      favourites_(kFavouriteSlots),
      useT9_(shellSettings().useT9()),
      editMode_(deviceTypesText()),
      list_(*this),
      focusOrder_(options.focusOrder),
      hintParent_(options.hintParent) {
    edit_.gpsFlag = options.gpsPosition;
}

bool cTextBox::deviceTypesText() {
    const ShellSettings& s = shellSettings();
    return touchScreen() || s.standardQwerty() ||
           (s.landscapeQwerty() && s.orientation() == kOrientationLandscape);
}

bool cTextBox::createBox(platform::WindowHandle parent, const Rect& rect, std::uintptr_t id) {
    return create(shellCreateParams(ui::WS_CHILD | ui::WS_VISIBLE, rect, parent, id));
}

MsgResult cTextBox::OnCreate(std::uintptr_t, std::intptr_t) {
    font_ = makeVerdana(shellSettings().fontHeight());
    const Rect client = ui::getClientRect(handle());
    display_.createDisplay(handle(), ui::getDlgCtrlId(handle()));
    ui::moveWindow(display_.handle(), 0, 0, std::max(client.width() - 30, 1), client.height());
    if (touchScreen()) {
        clearButton = createPushButton(handle(), u"X", kClearButtonId);
    }
    edit_.createEdit(handle());
    platform::sendMessage(edit_.handle(), controls::WM_SETFONT,
                          reinterpret_cast<std::uintptr_t>(font_.get()), 0);
    list_.createSuggestions(ui::getParent(handle()), hintParent_ == platform::kNullWindow
                                                         ? ui::getParent(handle())
                                                         : hintParent_);
    setEditText(u"");
    resetInput();
    return 0;
}

MsgResult cTextBox::OnSize(std::uintptr_t, std::intptr_t) {
    Layout();
    return 0;
}

void cTextBox::Layout() {
    const Rect client = ui::getClientRect(handle());
    const int w = client.width();
    const int h = client.height();
    const ShellSettings& s = shellSettings();
    const int fh = s.fontHeight();
    if (touchScreen()) {
        ui::moveWindow(clearButton, w - h, 0, h, h);
        auto small = makeVerdana(fh * 9 / 10);
        int reserve = static_cast<int>(1.5 * small->measure(u"T9").width);
        if (s.touchFriendly())
            reserve *= 2;
        // A box that may stand for the GPS position gives its edit the inside of the frame,
        // where the placeholder has room for two lines when one would be too small to read; a
        // typed line stays centred in it as in the one line of any other box.
        const int frame = s.highResolution() ? 2 : 1;
        const int lineHeight = std::min(font_->metrics().height, h);
        const int editHeight = gpsFlag_ ? std::max(h - 2 * frame, lineHeight) : lineHeight;
        ui::moveWindow(edit_.handle(), s.highResolution() ? 3 : 2, (h - editHeight) / 2,
                       std::max(w - h - 1 - reserve, 1), editHeight);
    } else {
        // A keypad phone that types text: the edit inside the frame, left of the drop-down mark.
        const int frame = s.highResolution() ? 2 : 1;
        const int mark = static_cast<int>(0.36 * h) + fh / 3;
        ui::moveWindow(edit_.handle(), frame + 1, frame, std::max(w - mark - 2 * frame - 2, 1),
                       std::max(h - 2 * frame, 1));
    }
    ui::moveWindow(display_.handle(), 1, 1, std::max(w - 2, 1), std::max(h - 2, 1));
    const Rect inParent = ui::getWindowRectInParent(handle());
    ui::moveWindow(list_.handle(), inParent.left, inParent.bottom, inParent.width(), listHeight_);
    setEditMode(editMode_);
}

void cTextBox::setEditMode(bool on) {
    const platform::WindowHandle focus = ui::getFocus();
    const bool focused =
        focus != platform::kNullWindow &&
        (focus == handle() || focus == edit_.handle() || focus == display_.handle());
    editMode_ = on;
    ui::showWindow(edit_.handle(), on ? ui::SW_SHOW : ui::SW_HIDE);
    ui::showWindow(display_.handle(), on ? ui::SW_HIDE : ui::SW_SHOW);
    // The focus stays in the box, now in the child that takes the input.
    if (focused)
        ui::setFocus(on ? edit_.handle() : display_.handle());
    ui::invalidateRect(handle());
}

void cTextBox::setGpsFlag(bool on) {
    const bool changed = gpsFlag_ != on;
    gpsFlag_ = on;
    edit_.gpsFlag = on;
    if (changed && handle() != platform::kNullWindow)
        Layout();
    // An empty box shows the placeholder from now on, or no longer.
    if (changed && text_.empty() && chosen.count == 0)
        SetText(u"", true);
}

void cTextBox::setEditText(std::u16string_view value) {
    textSet_ = true;
    ui::setWindowText(edit_.handle(), value);
    // The edit reports every change of its text; a window that stayed silent leaves no flag.
    textSet_ = false;
    ui::invalidateRect(display_.handle());
}

std::u16string cTextBox::editText() const {
    return ui::getWindowText(edit_.handle());
}

void cTextBox::SetText(std::u16string_view value, bool allowGps) {
    text_ = std::u16string(value);
    gpsEntry_ = text_.empty() && gpsFlag_ && allowGps;
    if (gpsEntry_) {
        setEditText(placeholderText());
    } else {
        setEditText(text_);
    }
    ui::invalidateRect(handle());
}

void cTextBox::clearText(bool reset) {
    platform::sendMessage(edit_.handle(), controls::EM_SETSEL, static_cast<std::uintptr_t>(-1), 0);
    display_.setSelection(0, 0);
    if (reset) {
        resetInput();
        SetText(u"", true);
        selection_ = -1;
        // An emptied box has no suggestions: the next single match is chosen again.
        candidateCount_ = 0;
        chosen.clear();
    }
    ui::invalidateRect(handle());
}

void cTextBox::selectSuggestion(int n, bool showTyped) {
    if (n < 0) {
        clearText(true);
        return;
    }
    if (showTyped) {
        const int length = std::clamp(t9_.typedLength, 0, static_cast<int>(sizeof t9_.text));
        SetText(fromNarrowString(t9_.text, length), false);
        chosen.clear();
        selection_ = -1;
        return;
    }
    const auto& source = favouritesMode_ ? favourites_ : slots_;
    const int limit = favouritesMode_ ? favouritesCount_ : candidateCount_;
    // An empty slot names nothing: it is treated like an index outside the list.
    if (n >= limit || source[static_cast<std::size_t>(n)].count == 0) {
        selection_ = -1;
        return;
    }
    selection_ = n;
    chosen = source[static_cast<std::size_t>(n)];
    SetText(chosen.GetName(0, names_), false);
}

void cTextBox::showSelectedName() {
    if (chosen.count > 0) {
        SetText(chosen.GetName(0, names_), false);
    } else {
        clearText(true);
    }
}

void cTextBox::chooseFirstSuggestion() {
    if (chosen.count == 0 && candidateCount_ > 0)
        selectSuggestion(0, false);
}

void cTextBox::restoreChosen(const cTextBoxKategorieElement& element) {
    chosen = element;
    showSelectedName();
}

void cTextBox::swapEntryWith(cTextBox& other) {
    std::swap(chosen, other.chosen);
    std::swap(text_, other.text_);
    std::swap(t9_, other.t9_);
    showSwappedEntry();
    other.showSwappedEntry();
}

void cTextBox::showSwappedEntry() {
    hideList();
    if (chosen.count > 0) {
        showSelectedName();
    } else {
        // Typed text that names nothing yet moved with the rest of the typing; an empty box
        // that can stand for the GPS position does so again.
        selection_ = -1;
        SetText(std::u16string(text_), true);
    }
    ui::invalidateRect(handle());
}

std::unique_ptr<cTextBoxKategorieElement> cTextBox::getElement() const {
    return chosen.clone();
}

void cTextBox::resetInput() {
    t9_ = T9State{};
    counts_.history = 0;
    counts_.favourites = 0;
    platform::sendMessage(edit_.handle(), controls::EM_SETSEL, static_cast<std::uintptr_t>(-1), 0);
    platform::sendMessage(edit_.handle(), controls::EM_SCROLLCARET, 0, 0);
    display_.setSelection(0, 0);
}

void cTextBox::moveToParent(platform::WindowHandle parent) {
    hideList();
    ui::setParent(handle(), parent);
    ui::setParent(list_.handle(), parent);
}

void cTextBox::hideList() {
    list_.hide();
}

bool cTextBox::listShown() const {
    return ui::isWindowVisible(list_.handle());
}

void cTextBox::showList() {
    list_.setItems(slots_.data(), candidateCount_, counts_.history, counts_.favourites, false);
}

void cTextBox::showFavourites() {
    favouritesCount_ = std::clamp(names_.favouriteGet(favourites_[0].place()), 0, kFavouriteSlots);
    favouritesMode_ = true;
    list_.setItems(favourites_.data(), favouritesCount_, 0, favouritesCount_, true);
}

bool cTextBox::addToFavourites() {
    if (chosen.count == 0) {
        platform::shell::messageBox(handle(), platform::resources::loadResString(kTextNothingToAdd),
                                    platform::resources::loadResString(kTextError),
                                    platform::shell::MB_OK | platform::shell::MB_ICONERROR);
        return false;
    }
    const bool added = names_.favouriteAdd(*chosen.place()) == 0;
    if (added) {
        favouritesCount_ =
            std::clamp(names_.favouriteGet(favourites_[0].place()), 0, kFavouriteSlots);
        if (favouritesMode_ && listShown()) {
            list_.setItems(favourites_.data(), favouritesCount_, 0, favouritesCount_, true);
        }
    }
    ui::setFocus(handle());
    return added;
}

void cTextBox::removeFromFavourites() {
    if (chosen.count == 0) {
        platform::shell::messageBox(handle(),
                                    platform::resources::loadResString(kTextNothingToRemove),
                                    platform::resources::loadResString(kTextError),
                                    platform::shell::MB_OK | platform::shell::MB_ICONERROR);
        return;
    }
    if (names_.favouriteDelete(*chosen.place()) == 0) {
        favouritesCount_ =
            std::clamp(names_.favouriteGet(favourites_[0].place()), 0, kFavouriteSlots);
        hideList();
    }
    ui::setFocus(handle());
}

int cTextBox::categoryForSearch() {
    return names_.categoryFilter();
}

void cTextBox::showSearchError() {
    platform::shell::messageBox(handle(), platform::resources::loadResString(kTextNameSearchFailed),
                                platform::resources::loadResString(kTextError),
                                platform::shell::MB_OK | platform::shell::MB_ICONERROR);
}

// Keeps the counts within the slots whatever the engine answered.
static void clampCounts(SuggestionCounts& c, int& candidates) {
    candidates = std::clamp(c.total, 0, kSuggestionSlots);
    c.history = std::clamp(c.history, 0, candidates);
    c.favourites = std::clamp(c.favourites, 0, candidates - c.history);
}

void cTextBox::qwertySearch() {
    if (textSet_) {
        textSet_ = false;
        return;
    }
    if (ui::getFocus() != edit_.handle()) {
        return;
    }
    const std::u16string typed = editText();
    favouritesMode_ = false;
    chosen.clear();
    // The box holds what was typed, whatever the search finds.
    text_ = typed;
    gpsEntry_ = false;
    const bool previousSingle = candidateCount_ == 1;
    std::string folded = toNarrowString(typed);
    for (char& c : folded) {
        c = static_cast<char>(cp1250Strip(cp1250Lower(static_cast<std::uint8_t>(c))));
    }
    if (!typed.empty() && typed != placeholderText()) {
        SuggestionCounts found;
        const std::int32_t status = names_.searchText(
            timetableRestriction_, folded, categoryForSearch(), slots_[0].place(), found);
        if (status < 0) {
            showSearchError();
            return;
        }
        counts_ = found;
        clampCounts(counts_, candidateCount_);
    } else {
        candidateCount_ = 0;
    }
    if (candidateCount_ == 1) {
        if (!previousSingle) {
            edit_.completed = true;
            selectSuggestion(0, false);
            hideList();
        }
    } else if (candidateCount_ > 1) {
        showList();
    } else {
        hideList();
    }
    if (editText().empty()) {
        SetText(u"", true);
    } else {
        ui::invalidateRect(handle());
    }
}

void cTextBox::t9Search(int key, int character, bool isLetter) {
    favouritesMode_ = false;
    chosen.clear();
    if (selection_ >= 0 && key == kT9DeleteKey && editMode_) {
        clearText(true);
        return;
    }
    SuggestionCounts found;
    const std::int32_t status =
        names_.searchKey(timetableRestriction_, key, key == kT9DeleteKey ? 'd' : character,
                         isLetter, t9_, categoryForSearch(), slots_[0].place(), found);
    if (status < 0) {
        showSearchError();
        return;
    }
    counts_ = found;
    clampCounts(counts_, candidateCount_);
    const int typedLength = std::clamp(t9_.typedLength, 0, static_cast<int>(sizeof t9_.text));
    if (candidateCount_ == 1) {
        selectSuggestion(0, false);
        hideList();
        // The drawn text marks every typed key, not only those typed while several names fitted.
        if (!editMode_)
            display_.setSelection(0, typedLength);
    } else if (candidateCount_ > 1) {
        showList();
        selectSuggestion(0, editMode_);
        if (editMode_) {
            platform::sendMessage(edit_.handle(), controls::EM_SETSEL, 0, typedLength);
            platform::sendMessage(edit_.handle(), controls::EM_SCROLLCARET, 0, 0);
        } else {
            display_.setSelection(0, typedLength);
        }
    } else {
        hideList();
        SetText(u"", false);
        selection_ = -1;
    }
}

bool cTextBox::onKeypadKey(std::uint32_t vk) {
    if (vk >= ui::VK_0 + 2 && vk <= ui::VK_0 + 9) {
        t9Search(static_cast<int>(vk - ui::VK_0), static_cast<int>(vk), false);
        return true;
    }
    if (vk == ui::VK_0 || vk == ui::VK_0 + 1 || vk == ui::VK_NUMPAD8 || vk == ui::VK_NUMPAD9 ||
        vk == ui::VK_F9) {
        t9Search(1, '\n', false);
        return true;
    }
    return false;
}

bool cTextBox::onBoxKey(std::uint32_t vk) {
    const platform::WindowHandle parent = ui::getParent(handle());
    switch (vk) {
        case ui::VK_BACK:
            t9Search(kT9DeleteKey, 'd', !useT9_ || editMode_);
            break;
        case ui::VK_RETURN:
            if (listShown()) {
                hideList();
            } else {
                showFavourites();
            }
            break;
        case ui::VK_LEFT:
            clearText(true);
            hideList();
            break;
        case ui::VK_UP:
            hideList();
            platform::sendMessage(parent, WM_MOVE_FOCUS, 1, focusOrder_);
            break;
        case ui::VK_RIGHT:
            if (listShown()) {
                selectSuggestion(0, false);
                clearText(false);
                ui::setFocus(handle());
                hideList();
            }
            break;
        case ui::VK_DOWN:
            if (listShown()) {
                ui::setFocus(list_.handle());
                list_.SelectItem(0);
            } else {
                platform::sendMessage(parent, WM_MOVE_FOCUS, 0, focusOrder_);
            }
            break;
        case ui::VK_TAB:
            platform::sendMessage(parent, WM_MOVE_FOCUS, 0, focusOrder_);
            break;
        default:
            return false;
    }
    edit_.completed = false;
    return true;
}

void cTextBox::setFocusLook(bool on) {
    if (focusLook_ != on) {
        focusLook_ = on;
        ui::invalidateRect(handle());
    }
}

void cTextBox::onInnerFocus(platform::WindowHandle from) {
    setFocusLook(true);
    if (from != list_.handle()) {
        resetInput();
    }
}

MsgResult cTextBox::OnSetFocus(std::uintptr_t from, std::intptr_t) {
    setFocusLook(true);
    if (static_cast<platform::WindowHandle>(from) != list_.handle()) {
        resetInput();
        takeOverBackKey(handle());
    }
    ui::setFocus(editMode_ ? edit_.handle() : display_.handle());
    return 0;
}

void cTextBox::OnEditChange() {
    qwertySearch();
}

void cTextBox::OnClearButton() {
    ui::setFocus(handle());
    clearText(true);
    hideList();
    resetInput();
    ui::setFocus(handle());
}

void cTextBox::openContextMenu(platform::draw::Point screen) {
    const auto* source = platform::resources::findMenuTemplate(kMenuFavourites);
    if (source == nullptr)
        return;
    const auto bar = platform::shell::menuFromTemplate(*source);
    const auto menu = bar->count() > 0 && bar->subMenu(0) ? bar->subMenu(0) : bar;
    const std::uint32_t command = platform::shell::trackPopupMenu(
        menu, platform::shell::TPM_RETURNCMD, screen.x, screen.y, handle());
    if (command == kCommandAddFavourite) {
        addToFavourites();
    } else if (command == kCommandRemoveFavourite) {
        removeFromFavourites();
    }
}

bool cTextBox::inDropDownZone(int x) const {
    const Rect client = ui::getClientRect(handle());
    const double h = client.height();
    const double fh = shellSettings().fontHeight();
    const double left = client.width() - 2 * (h + fh / 3) - 0.36 * h;
    return x >= left && x < client.width() - h;
}

MsgResult cTextBox::OnPress(std::uintptr_t, std::intptr_t lParam) {
    setFocusLook(true);
    if (editMode_ && inDropDownZone(ui::xOfLParam(lParam))) {
        dropZonePressed_ = true;
        ui::setCapture(handle());
        ui::invalidateRect(handle());
        return 0;
    }
    ui::setFocus(editMode_ ? edit_.handle() : display_.handle());
    return 0;
}

MsgResult cTextBox::OnRelease(std::uintptr_t, std::intptr_t lParam) {
    if (!dropZonePressed_)
        return 0;
    dropZonePressed_ = false;
    ui::releaseCapture();
    ui::invalidateRect(handle());
    if (!inDropDownZone(ui::xOfLParam(lParam)))
        return 0;
    if (listShown()) {
        hideList();
    } else {
        ui::setFocus(handle());
        showFavourites();
    }
    return 0;
}

void cTextBox::OnPaint() {
    ui::PaintContext paint(handle());
    auto& dc = paint.dc();
    const Rect client = ui::getClientRect(handle());
    dc.fillRect(client, kWhite);
    const int frame = shellSettings().highResolution() ? 2 : 1;
    if (focusLook_ || editMode_) {
        drawFrame(dc, client, frame);
    } else {
        // An idle box on a keypad device keeps a light outline, so that an empty one is
        // still seen as a field.
        drawFrame(dc, client, 1, kIdleFrameColor);
    }
    if (editMode_) {
        const int h = client.height();
        const int right = touchScreen() ? client.width() - h : client.width();
        const int width = static_cast<int>(0.36 * h) + shellSettings().fontHeight() / 3;
        const Rect box{right - width - frame, frame, right - frame, h - frame};
        const bool inverted = touchScreen() && focusLook_ && dropZonePressed_;
        if (inverted)
            dc.fillRect(box, kBlack);
        drawTriangle(dc, box, TriangleDirection::Down, inverted ? kWhite : kBlack);
    }
}

const ui::MessageMapBase& cTextBox::messageMap() const {
    static const auto map =
        ui::MessageMap<cTextBox>(&WindowObject::messageMap())
            .command(kTextBoxEditId, &cTextBox::OnEditChange, controls::EN_CHANGE)
            .command(kClearButtonId, &cTextBox::OnClearButton)
            .message(ui::WM_CREATE, &cTextBox::OnCreate)
            .message(ui::WM_SIZE, &cTextBox::OnSize)
            .message(ui::WM_SETFOCUS, &cTextBox::OnSetFocus)
            .message(ui::WM_LBUTTONDOWN, &cTextBox::OnPress)
            .message(ui::WM_LBUTTONUP, &cTextBox::OnRelease)
            .message(ui::WM_PAINT, &cTextBox::OnPaint);
    return map;
}

}  // namespace pelorvant
