#include "platform/templates.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/common/language_pick.h"

namespace platform {
namespace {

template <typename T>
struct Registered {
    UINT id;
    Language language;
    T value;
};

template <typename T>
std::vector<Registered<T>>& Table() {
    static std::vector<Registered<T>> table;
    return table;
}

template <typename T>
bool Register(UINT id, Language language, T value) {
    Table<T>().push_back({id, language, value});
    return true;
}

template <typename T>
T Find(UINT id) {
    const auto* found = FindInLanguage(Table<T>(), [id](const Registered<T>& r) { return r.id == id; },
                                       [](const Registered<T>& r) { return r.language; });
    return found ? found->value : nullptr;
}

}  // namespace

bool RegisterDialogTemplate(const DialogTemplate& dialog, Language language) {
    return Register(dialog.id, language, &dialog);
}

bool RegisterMenuTemplate(const MenuTemplate& menu, Language language) { return Register(menu.id, language, &menu); }

bool RegisterString(UINT id, const char* text, Language language) { return Register(id, language, text); }

const DialogTemplate* FindDialogTemplate(UINT id) { return Find<const DialogTemplate*>(id); }

const char* FindString(UINT id) { return Find<const char*>(id); }

const MenuTemplate* FindMenuTemplate(UINT id) { return Find<const MenuTemplate*>(id); }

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
