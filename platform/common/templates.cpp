#include "platform/templates.h"

#include <algorithm>
#include <cstring>
#include <map>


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

const char* FindString(UINT id) {
    auto it = Strings().find(id);
    return it == Strings().end() ? nullptr : it->second;
}

const MenuTemplate* FindMenuTemplate(UINT id) {
    auto it = Menus().find(id);
    return it == Menus().end() ? nullptr : it->second;
}

int CopyUtf8(std::string_view text, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0) return 0;
    std::size_t length = std::min(text.size(), std::size_t(bufferMax - 1));
    // Never end on half a character: back up over UTF-8 continuation bytes.
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        length--;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return int(length);
}

}  // namespace platform
