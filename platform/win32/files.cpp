// The user's files on Windows: %APPDATA% and %LOCALAPPDATA%, and the calls of os_files.h.
#include "platform/win32/backend.h"

#include <algorithm>

#include "platform/common/os_files.h"
#include "platform/user_files.h"

namespace platform::os {

unsigned long ProcessId() { return GetCurrentProcessId(); }

std::string LastError() { return "system error " + std::to_string(GetLastError()); }

// CREATE_NEW fails when the name is already taken, so an existing file is not overwritten. If a
// later write fails, the partial file stays on disk.
bool WriteNewFile(const std::filesystem::path& path, std::string_view text, std::string* why, bool) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *why = "cannot make a temporary file: " + LastError();
        return false;
    }
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        DWORD wrote = 0;
        // WriteFile counts in a DWORD, so long text goes in pieces of at most 1 GiB: 2.5 GiB takes
        // three writes.
        const DWORD chunk = DWORD(std::min<std::size_t>(text.size() - done, 1u << 30));
        // A write that succeeds with zero bytes counts as failure; otherwise the loop would not
        // end.
        written = WriteFile(file, text.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    written = written && FlushFileBuffers(file);
    // The error is read before CloseHandle, which could replace it.
    if (!written) *why = "cannot write: " + LastError();
    CloseHandle(file);
    return written;
}

// Without MOVEFILE_COPY_ALLOWED, a move to another volume fails.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool MakeNewFile(const std::filesystem::path& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Waits until any other holder lets go. The sharing flags let others open the file and queue at
// LockFileEx. The result is the open handle, which Unlock must get back, or -1.
std::intptr_t Lock(const std::filesystem::path& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    // Offset 0 with the largest length also covers an empty file, since a lock may reach past the
    // end.
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        return reinterpret_cast<std::intptr_t>(file);
    }
    CloseHandle(file);
    return -1;
}

void Unlock(std::intptr_t lock) {
    if (lock == -1) return;
    HANDLE file = reinterpret_cast<HANDLE>(lock);
    OVERLAPPED whole{};
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(file);
}

}  // namespace platform::os

namespace platform {

std::filesystem::path UserFolderPath(UserFolder kind) {
    const wchar_t* value = _wgetenv(kind == UserFolder::State ? L"LOCALAPPDATA" : L"APPDATA");
    // An unset or empty variable gives an empty path, not a relative one.
    return value && *value ? std::filesystem::path(value) / "Skyraid" : std::filesystem::path();
}

// For display only: the variable is left unexpanded.
std::string UserFolderText(UserFolder kind) {
    return kind == UserFolder::State ? "%LOCALAPPDATA%\\Skyraid" : "%APPDATA%\\Skyraid";
}

}  // namespace platform
