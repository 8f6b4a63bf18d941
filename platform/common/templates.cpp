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

namespace {
bool TakesFocus(const DialogItemTemplate& item) {
    return item.controlClass == ControlClass::Button && (item.style & WS_TABSTOP);
}
}  // namespace

int NextTabStop(std::span<const DialogItemTemplate> items, int from, int step) {
    const int count = int(items.size());
    if (count == 0) return -1;
    int at = from < 0 || from >= count ? (step > 0 ? count - 1 : 0) : from;
    for (int i = 0; i < count; i++) {
        at = ((at + (step > 0 ? 1 : -1)) % count + count) % count;
        if (TakesFocus(items[std::size_t(at)])) return at;
    }
    return -1;
}

int FirstFocus(std::span<const DialogItemTemplate> items) {
    for (std::size_t i = 0; i < items.size(); i++) {
        if (items[i].controlClass == ControlClass::Button && (items[i].style & BS_DEFPUSHBUTTON)) return int(i);
    }
    return NextTabStop(items, -1, +1);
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
