#pragma once
// The object text box: the user names a stop, town or other category element of the
// timetable. While typing (system edit, every change) or pressing keypad keys (T9, key by
// key) it asks the engine for matching names and shows them in a suggestion list below
// itself; it offers the set's favourites, adds or removes the chosen object there, and where
// allowed stands for the current GPS position while empty. It holds the chosen element.

#include "app/shell/LayoutAnchor.h"
#include "app/shell/ObjectNames.h"
#include "app/shell/TextBoxDisplay.h"
#include "app/shell/TextBoxEdit.h"
#include "app/shell/TextBoxElement.h"
#include "app/shell/TextBoxList.h"

#include "platform/draw/Font.h"
#include "platform/ui/WindowObject.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorvant {

inline constexpr std::uintptr_t kClearButtonId = 2059;
// The T9 key that deletes the last key, and the character the engine expects with it.
inline constexpr int kT9DeleteKey = -1;

// How a box is set up by the form that holds it.
struct TextBoxOptions {
    // The box's place in its form's focus order (reported with WM_MOVE_FOCUS).
    int focusOrder = 0;
    // The window that holds the list's hint; none: the box's parent.
    platform::WindowHandle hintParent = platform::kNullWindow;
    // The empty box stands for the current GPS position.
    bool gpsPosition = false;
};

class cTextBox : public platform::ui::WindowObject {
public:
    // names must outlive the box.
    cTextBox(ObjectNames& names, const TextBoxOptions& options);
    // The window goes first, while the members its messages use still live.
    ~cTextBox() override { destroy(); }

    // Creates the box and its children; the list becomes a hidden child of `parent`.
    // The input mode the device calls for now: the system edit on a touch screen, with a full
    // QWERTY keyboard, or with a slide-out one while the screen is landscape; else keypad mode.
    static bool deviceTypesText();

    bool createBox(platform::WindowHandle parent, const Rect& rect, std::uintptr_t id);
    void Layout();
    void setEditMode(bool on);
    bool inEditMode() const { return editMode_; }
    void setUseT9(bool on) { useT9_ = on; }
    bool usesT9() const { return useT9_; }
    // The height the suggestion list takes below the box when it next lays out.
    void setListHeight(int height) { listHeight_ = height; }
    // The searches look only into one timetable file of the set (-1: the whole set).
    void restrictToTimetable(std::int32_t fileIndex) { timetableRestriction_ = fileIndex; }

    void SetText(std::u16string_view text, bool allowGps);
    void clearText(bool reset);
    // Empties the box: no object, no text, no typed keys and no suggestions (one that may stand
    // for the GPS position shows the placeholder).
    void clear() { clearText(true); }
    void selectSuggestion(int n, bool showTyped);
    void showSelectedName();
    // Unless an object is chosen, the first suggestion (if any) becomes the chosen one.
    void chooseFirstSuggestion();
    // `element` (kept from before) becomes the chosen object again and the box shows its name.
    void restoreChosen(const cTextBoxKategorieElement& element);
    // The entry of this box and that of `other` change places: the chosen object, the text and
    // the keys typed so far. A box that names nothing keeps the typed text it received; an empty
    // one that may stand for the GPS position shows the placeholder again.
    void swapEntryWith(cTextBox& other);

    // What the box shows: the chosen object's name or the typed text ("" for the placeholder).
    const std::u16string& text() const { return text_; }
    // The chosen object (count 0: none).
    const cTextBoxKategorieElement& chosenObject() const { return chosen; }
    bool hasChosen() const { return chosen.count > 0; }
    // A copy of the chosen element; the caller owns it.
    std::unique_ptr<cTextBoxKategorieElement> getElement() const;
    void resetInput();
    // Re-parents the box and its list (the full-screen entry borrows the box and gives it
    // back); the list and its hint hide.
    void moveToParent(platform::WindowHandle parent);
    void showFavourites();
    bool addToFavourites();
    void removeFromFavourites();
    void setGpsFlag(bool on);
    // The box stands for the current GPS position: it has the GPS flag, nothing is chosen and
    // it shows the placeholder instead of a text.
    bool showsGpsPosition() const { return gpsFlag_ && gpsEntry_ && chosen.count == 0; }

    // The searches of the two modes.
    void qwertySearch();
    void t9Search(int key, int character, bool isLetter);
    // A key on the box (from the edit or the drawn text); true when the box used it.
    bool onBoxKey(std::uint32_t vk);
    // Keypad keys in keypad mode; true when one was a T9 key.
    bool onKeypadKey(std::uint32_t vk);
    void hideList();
    bool listShown() const;
    // The edit's text (system-edit mode).
    std::u16string editText() const;
    void setFocusLook(bool on);
    // The focus arrived at the edit or the drawn text from `from`.
    void onInnerFocus(platform::WindowHandle from);
    void openContextMenu(platform::draw::Point screen);

    // The suggestions of the last search: how many, and each of them.
    int suggestionCount() const { return candidateCount_; }
    const cTextBoxKategorieElement& suggestion(int n) const {
        return slots_[static_cast<std::size_t>(n)];
    }
    // The suggestion the box took (-1: none).
    int selectedSuggestion() const { return selection_; }
    int favouriteCount() const { return favouritesCount_; }
    // The keypad keys typed so far.
    int typedKeyCount() const { return t9_.typedLength; }

    // The parts: the system edit, the drawn text of keypad mode, the suggestion list and the
    // clear button (touch screens only).
    const cTextBoxEdit& editor() const { return edit_; }
    const cTextBoxDisplay& drawnText() const { return display_; }
    const cTextBoxList& suggestionList() const { return list_; }
    platform::WindowHandle clearButtonWindow() const { return clearButton; }

    // Where the form places the box.
    LayoutAnchor anchor;

    const platform::ui::MessageMapBase& messageMap() const override;

private:
    // The box's own parts read and mark its state.
    friend class cTextBoxEdit;
    friend class cTextBoxDisplay;
    friend class cTextBoxList;

    int categoryForSearch();
    bool inDropDownZone(int x) const;
    void showList();
    void showSearchError();
    void setEditText(std::u16string_view value);
    // Shows the entry after swapEntryWith gave the box another one.
    void showSwappedEntry();
    platform::MsgResult OnCreate(std::uintptr_t, std::intptr_t);
    platform::MsgResult OnSize(std::uintptr_t, std::intptr_t);
    void OnEditChange();
    void OnClearButton();
    platform::MsgResult OnSetFocus(std::uintptr_t from, std::intptr_t);
    platform::MsgResult OnPress(std::uintptr_t, std::intptr_t lParam);
    platform::MsgResult OnRelease(std::uintptr_t, std::intptr_t lParam);
    void OnPaint();

    ObjectNames& names_;
    T9State t9_;
    SuggestionCounts counts_;
    bool gpsFlag_ = false;
    // The placeholder was written in place of an empty text.
    bool gpsEntry_ = false;
    // The box itself is writing the edit's text: the edit's change report starts no search.
    bool textSet_ = false;
    cTextBoxEdit edit_;
    cTextBoxDisplay display_;
    platform::WindowHandle clearButton = platform::kNullWindow;
    std::unique_ptr<platform::draw::Font> font_;
    std::vector<cTextBoxKategorieElement> slots_;
    int candidateCount_ = 0;
    int selection_ = -1;
    std::vector<cTextBoxKategorieElement> favourites_;
    int favouritesCount_ = 0;
    bool favouritesMode_ = false;
    std::int32_t timetableRestriction_ = -1;
    cTextBoxKategorieElement chosen;
    std::u16string text_;
    bool useT9_ = true;
    bool focusLook_ = false;
    bool editMode_ = true;
    cTextBoxList list_;
    int listHeight_ = 100;
    int focusOrder_ = 0;
    platform::WindowHandle hintParent_ = platform::kNullWindow;
    bool dropZonePressed_ = false;
};

}  // namespace pelorvant
