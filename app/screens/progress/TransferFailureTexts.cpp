#include "app/screens/progress/TransferFailureTexts.h"

#include "app/core/DownloadCodes.h"
#include "app/screens/progress/ProgressTexts.h"

#include "platform/resources/StringTable.h"
#include "resources/ResourceIds.h"

namespace pelorvant {

namespace {

using platform::resources::loadResString;

// The text of a server that answered but failed; "" for any other code.
std::u16string serverFailureMessage(std::int64_t code) {
    switch (code) {
        case kDownloadServerError:
            return loadResString(kTextServerError);
        case kDownloadRedirectLoop:
            return loadResString(kTextRedirectLoop);
        case kDownloadBadRedirect:
            return loadResString(kTextBadRedirect);
        case kDownloadCutShort:
            return loadResString(kTextCutShort);
        case kDownloadStalled:
            return loadResString(kTextStalled);
        default:
            return u"";
    }
}

// The check's failure text for one fetch's code; "" for none to say.
std::u16string checkFetchMessage(std::int64_t code) {
    if (std::u16string server = serverFailureMessage(code); !server.empty())
        return server;
    switch (code) {
        case kDownloadCancelled:
        case kDownloadNotFound:
            return u"";
        case kDownloadNoSpace:
            return loadResString(kTextNoSpace);
        case kDownloadWriteFailed:
            return loadResString(kTextUpdateInfoNotStored);
        case kDownloadBadUpdateInfo:
            return loadResString(kTextBadUpdateInfo);
        case kDownloadBadFile:
            // The body's length differs from the announced one.
            return loadResString(kTextCutShort);
        default:
            return loadResString(kTextCheckFailed);
    }
}

}  // namespace

std::u16string downloadFailureMessage(std::int64_t code, std::u16string_view failedName) {
    if (std::u16string server = serverFailureMessage(code); !server.empty())
        return server;
    switch (code) {
        case kDownloadCancelled:
            return u"";
        case kDownloadNoSpace:
            return loadResString(kTextNoSpace);
        case kDownloadNothingChosen:
            return loadResString(kTextNothingChosen);
        case kDownloadBadFile:
            return loadResString(kTextBadFile);
        case kDownloadNotFound:
            return fillName(loadResString(kTextNotFound), failedName);
        case kDownloadDamaged:
            return fillName(loadResString(kTextDamaged), failedName);
        case kDownloadWriteFailed:
            return fillName(loadResString(kTextNotStored), failedName);
        case kDownloadRefusedName:
            return loadResString(kTextRefusedName);
        case kDownloadBadDigest:
            return fillName(loadResString(kTextBadDigest), failedName);
        case kDownloadOtherTimetable:
            return fillName(loadResString(kTextOtherTimetable), failedName);
        default:
            return loadResString(kTextDownloadFailed);
    }
}

std::u16string updateCheckFailureMessage(std::int64_t updateInfo, std::int64_t programVersion) {
    return checkFetchMessage(updateInfo < 0 ? updateInfo : programVersion);
}

}  // namespace pelorvant
