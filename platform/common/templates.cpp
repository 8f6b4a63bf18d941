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
