#include "platform/win32/dialog_template.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/templates.h"

namespace platform::win32 {

const void* FindTemplate(UINT id, std::vector<WORD>& storage) {
    const HMODULE module = GetModuleHandleW(nullptr);
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */)) {
        const auto* data = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
        if (data) {
            storage.assign(data, data + SizeofResource(module, found) / sizeof(WORD));
            return storage.data();
        }
    }
    const DialogTemplate* registered = FindDialogTemplate(id);
    if (!registered) return nullptr;
    // DLGTEMPLATEEX, then a DLGITEMTEMPLATEEX for each control on a DWORD boundary.
    auto words = [&](std::initializer_list<WORD> list) { storage.insert(storage.end(), list); };
    auto dword = [&](DWORD value) { words({LOWORD(value), HIWORD(value)}); };
    auto text = [&](const char* utf8) {
        const std::wstring wide = Widen(utf8 ? utf8 : "");
        storage.insert(storage.end(), wide.begin(), wide.end());
        storage.push_back(0);
    };
    const DialogTemplate& t = *registered;
    words({1, 0xFFFF});
    dword(0);  // help id
    dword(t.exStyle);
    dword(t.style | DS_SETFONT);
    words({WORD(t.items.size()), WORD(t.x), WORD(t.y), WORD(t.cx), WORD(t.cy)});
    if (t.menu) {
        words({0xFFFF, WORD(t.menu)});
    } else {
        words({0});
    }
    words({0});  // the dialog class
    text(t.caption);
    words({9, FW_NORMAL, 0x0100});  // 9 points, not italic, the default character set
    text("MS Shell Dlg");
    for (const DialogItemTemplate& item : t.items) {
        if (storage.size() % 2) storage.push_back(0);
        dword(0);  // help id
        dword(0);  // extended style
        dword(item.style | WS_CHILD | WS_VISIBLE);
        words({WORD(item.x), WORD(item.y), WORD(item.cx), WORD(item.cy)});
        dword(DWORD(item.id));
        words({0xFFFF, WORD(item.controlClass == ControlClass::Button ? 0x0080 : 0x0082)});
        if ((item.style & 0xF) == SS_ICON && item.controlClass == ControlClass::Static) {
            words({0xFFFF, WORD(item.icon)});
        } else {
            text(item.text);
        }
        words({0});  // no creation data
    }
    return storage.data();
}

void ScaleTemplate(std::vector<WORD>& words, int factor) {
    if (factor <= 1 || words.size() < 14 || words[1] != 0xFFFF) return;
    const DWORD style = DWORD(words[6]) | DWORD(words[7]) << 16;
    if (!(style & DS_SETFONT)) return;
    std::size_t at = 13;  // past version, signature, help id, styles, count and the rectangle
    const auto skipNameOrNumber = [&] {
        if (at >= words.size()) return;
        if (words[at] == 0xFFFF) {
            at += 2;
        } else {
            while (at < words.size() && words[at]) at++;
            at++;
        }
    };
    skipNameOrNumber();  // the menu
    skipNameOrNumber();  // the class
    while (at < words.size() && words[at]) at++;  // the caption
    at++;
    if (at < words.size()) words[at] = WORD(words[at] * factor);
}

void ReadTemplateSize(const void* data, short* cx, short* cy, WORD* controls) {
    const auto* bytes = static_cast<const BYTE*>(data);
    const bool extended = reinterpret_cast<const WORD*>(bytes)[1] == 0xFFFF;
    // DLGTEMPLATEEX: version, signature, help id, extended style, style, then the count;
    // DLGTEMPLATE: style, extended style, then the count. Both go on with x, y, cx, cy.
    const BYTE* count = bytes + (extended ? 16 : 8);
    std::memcpy(controls, count, sizeof *controls);
    std::memcpy(cx, count + 6, sizeof *cx);
    std::memcpy(cy, count + 8, sizeof *cy);
}

}  // namespace platform::win32
