#pragma once
// The data view ("Data"): after an update check it offers, on its first page (cUpdateList), the
// installed timetables of which the server has a newer version and, on its second
// (cDownloadList), the timetables the server has that are not installed. The chosen files are
// downloaded on the progress view.
#include "app/core/DownloadJob.h"
#include "app/screens/data/DataPage.h"
#include "app/screens/data/DownloadList.h"
#include "app/screens/data/UpdateList.h"
#include "app/shell/ViewTable.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

namespace pelorvant {

inline constexpr std::uintptr_t kUpdateButtonId = 2055;
inline constexpr std::uintptr_t kDownloadButtonId = 2056;

class cDataFrame : public cDataPage {
public:
    // The context must outlive the view.
    explicit cDataFrame(ProgramContext& context);

    bool createDataView(platform::WindowHandle tabPage, const Rect& rect);

    // Runs an update check for the language on the progress view; the view is shown when it
    // succeeded, else the message 287 and the return view.
    void ActivateView(std::int32_t language, int returnView);
    // Fills the list with the page's rows from the fetched update information, with the page's
    // button and tab.
    void showPage(int page);
    // Shows the page and, on a keypad device, its menu bar (the update or the download menu).
    void switchPage(int page);
    // The files of the checked rows of the shown page, or of the selected row when none is checked.
    std::vector<ChosenFile> chosenFiles() const;
    // Shown again (after a download): the first page, which the default menu bar belongs to.
    void OnViewActivate() override;
    void startUpdate();
    void startDownload();

    int page = 0;
    cUpdateList updates;     // page 0
    cDownloadList newFiles;  // page 1

    const platform::ui::MessageMapBase& messageMap() const override;

protected:
    std::uint32_t backCommand() const override { return kCommandBack; }

private:
    platform::MsgResult OnUpdateCheckDone(std::uintptr_t fetched, std::intptr_t);
    void OnItemChanged(const platform::ui::NotifyHeader& header, platform::MsgResult& result);
    void readOffers();
    void fillList();
    const UpdateOffer& shown() const { return page == 0 ? updates.offer : newFiles.offer; }
    void download(std::vector<ChosenFile> files);
    void menuBackClick();
    void menuUpdatePageClick() { switchPage(0); }
    void menuDownloadPageClick() { switchPage(1); }
    void OnTabChange(const platform::ui::NotifyHeader& header, platform::MsgResult& result);
    int pageMenu() const;

    int returnView_ = kViewSetChoice;
    bool switchingMenu_ = false;  // the view is shown again for its page's menu bar
};

}  // namespace pelorvant
