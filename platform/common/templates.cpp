#include "platform/templates.h"

#include <cstring>
#include <map>

#include "platform/resources.h"

namespace platform {
namespace {

std::map<UINT, const DialogTemplate*>& Dialogs() {
    static std::map<UINT, const DialogTemplate*> dialogs;
    return dialogs;
}

std::map<UINT, const MenuTemplate*>& Menus() {
    static std::map<UINT, const MenuTemplate*> menus;
    return menus;
}

std::map<UINT, const char*>& Strings() {
    static std::map<UINT, const char*> strings;
    return strings;
}

}  // namespace

bool RegisterDialogTemplate(const DialogTemplate& dialog) {
    Dialogs()[dialog.id] = &dialog;
    return true;
}

bool RegisterMenuTemplate(const MenuTemplate& menu) {
    Menus()[menu.id] = &menu;
    return true;
}

bool RegisterString(UINT id, const char* text) {
    Strings()[id] = text;
    return true;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    auto it = Dialogs().find(id);
    return it == Dialogs().end() ? nullptr : it->second;
}

const MenuTemplate* FindMenuTemplate(UINT id) {
    auto it = Menus().find(id);
    return it == Menus().end() ? nullptr : it->second;
}

}  // namespace platform

int LoadStringUtf8(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (instance != GetModuleHandleA(nullptr) || !buffer || bufferMax <= 0) return 0;
    auto it = platform::Strings().find(id);
    if (it == platform::Strings().end() || !it->second) {
        buffer[0] = '\0';
        return 0;
    }
    int length = int(std::strlen(it->second));
    if (length > bufferMax - 1) {
        length = bufferMax - 1;
        // Never end on half a character: back up over UTF-8 continuation bytes.
        while (length > 0 && (static_cast<unsigned char>(it->second[length]) & 0xC0) == 0x80) length--;
    }
    std::memcpy(buffer, it->second, std::size_t(length));
    buffer[length] = '\0';
    return length;
}
