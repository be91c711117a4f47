#include "app/core/SmsSender.h"

#include "platform/draw/Utf.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <string>

namespace pelorvant {

using platform::services::SmsResult;
using platform::services::SmsService;

namespace {

SmsService* gReplacement = nullptr;

}  // namespace

SmsService& smsService() {
    if (gReplacement != nullptr)
        return *gReplacement;
    static const std::unique_ptr<SmsService> real = platform::services::makeModemManagerSms();
    return *real;
}

SmsService* setSmsService(SmsService* service) {
    SmsService* previous = gReplacement;
    gReplacement = service;
    return previous;
}

std::uint32_t smsFailureText(SmsResult result) {
    switch (result) {
        case SmsResult::Sent:
            return 0;
        case SmsResult::NoBus:
            return kTextSmsNoBus;
        case SmsResult::NoService:
            return kTextSmsNoService;
        case SmsResult::ModemListFailed:
            return kTextSmsModemListFailed;
        case SmsResult::ModemListUnreadable:
            return kTextSmsModemListUnreadable;
        case SmsResult::NoMessagingModem:
            return kTextSmsNoMessagingModem;
        case SmsResult::BadRecipient:
            return kTextSmsBadRecipient;
        case SmsResult::CreateFailed:
            return kTextSmsCreateFailed;
        case SmsResult::SendFailed:
            return kTextSmsSendFailed;
    }
    return kTextSmsSendFailed;
}

void sendSmsInBackground(DeviceActions& actions, platform::WindowHandle window,
                         std::u16string_view recipient, std::u16string_view text,
                         std::function<void(SmsResult)> done) {
    // The service is taken here, on the interface thread, where tests replace it.
    SmsService& service = smsService();
    actions.start(
        window,
        [&service, number = platform::draw::toUtf8(recipient),
         body = platform::draw::toUtf8(text)] {
            return static_cast<std::intptr_t>(service.send(number, body));
        },
        [done = std::move(done)](std::intptr_t result) { done(static_cast<SmsResult>(result)); });
}

}  // namespace pelorvant
