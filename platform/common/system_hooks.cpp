// What a backend's system asks of the program besides its windows: to save what it has at
// once, before it may be ended without a word, and (the page) to take its arguments from
// an address and say what was wrong with them where the player looks.
#include "platform/common/backend.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace platform {
namespace {

std::function<void()>& SaveNowHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void(const std::string&)>& NoticeShower() {
    static std::function<void(const std::string&)> show;
    return show;
}

}  // namespace

void SetSaveNowHandler(std::function<void()> handler) { SaveNowHandler() = std::move(handler); }

void SaveNow() {
    if (SaveNowHandler()) SaveNowHandler()();
    FinishSettingsWrites();
}

void UseAddressArguments(std::function<void(const std::string&)> showNotice) {
    NoticeShower() = std::move(showNotice);
}

bool ArgumentsFromAddress() { return bool(NoticeShower()); }

void ShowNotice(const std::string& utf8) {
    if (NoticeShower()) NoticeShower()(utf8);
}

}  // namespace platform
