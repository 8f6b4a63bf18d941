// What the user's files need of the operating system: files written through to the disk
// and renamed over others, files made only when new, and advisory locks. Each system
// has its own (platform/posix/files.cpp, platform/win32/files.cpp); the rest of
// user_files.cpp is the same everywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::os {

unsigned long ProcessId();
// What the last failed call of this thread said.
std::string LastError();
// Makes `path`, failing when it exists, writes `text` into it and flushes it to the disk.
// False, with the reason in `why`, on failure (the half-made file may be left). With
// `ownerOnly`, no one but the user may read it (Windows: the user's profile already keeps
// it so).
bool WriteNewFile(const std::filesystem::path& path, std::string_view text, std::string* why, bool ownerOnly);
// Renames `from` over `to`, the rename itself reaching the disk.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes an empty file at `path`, failing when one is there.
bool MakeNewFile(const std::filesystem::path& path);
// Takes an exclusive lock on `path` (made when missing), waiting for other holders; -1
// when it cannot. Give it back with Unlock.
std::intptr_t Lock(const std::filesystem::path& path);
void Unlock(std::intptr_t lock);

}  // namespace platform::os
