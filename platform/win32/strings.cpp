// Text between the program's UTF-8 and the system's UTF-16, and the string table.
#include "platform/win32/backend.h"

#include <algorithm>
#include <vector>

// After the system's headers: this file defines one of the platform's own calls.
#include "platform/templates.h"

namespace platform::win32 {

std::wstring Widen(std::string_view utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            std::wstring folder(path.data(), length);
            return folder.substr(0, folder.find_last_of(L"\\/") + 1);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace platform::win32

int LoadStringUtf8(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    const wchar_t* text = nullptr;
    // With a zero length, LoadStringW points into the resource instead of copying.
    const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    const std::string utf8 =
        length > 0 && text ? platform::win32::Narrow(std::wstring_view(text, std::size_t(length))) : "";
    return platform::CopyUtf8(utf8, buffer, bufferMax);
}
