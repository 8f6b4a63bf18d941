// A second copy of the program, the console of the one that started it, and what this
// backend offers.
#include "platform/win32/backend.h"

#include <shellapi.h>

#include <cstdio>

#include "platform/features.h"
#include "platform/program.h"
#include "platform/win32/gamepads.h"

namespace platform {
namespace {

// One argument as the C run-time library splits a command line: in quotes, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            slashes++;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

// A standard handle that already leads somewhere: a file, a pipe or a console.
bool Leads(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error) {
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, DWORD(std::size(self)));
    if (length == 0 || length >= std::size(self)) {
        if (error) *error = "the program's own file is not known";
        return false;
    }
    std::wstring commandLine = Quoted(self);
    for (const std::string& arg : arguments) commandLine += L" " + Quoted(win32::Widen(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        if (error) *error = "cannot start: system error " + std::to_string(GetLastError());
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The user's default browser, through the shell's file associations; the address goes as
// one argument, never through a command interpreter.
bool OpenInBrowser(const std::string& url, std::string* error) {
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", win32::Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) > 32) return true;
    if (error) *error = "cannot open the browser: system error " + std::to_string(reinterpret_cast<INT_PTR>(result));
    return false;
}

void UseStartingConsole() {
    const bool out = Leads(STD_OUTPUT_HANDLE);
    const bool err = Leads(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace platform
