// Where recordings go: one file per run in the replays folder, named after the local date
// and time the run began, the newest fifty kept along with every one a high score names.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::size_t kRecordingsKept = 50;

// The local time now, as the files write it: 2026-12-17T04:39:08 (`dateSep` 'T'), or
// 2026-12-17 04:39:08 (' ').
std::string LocalDateTime(std::time_t when, char dateSep);

// A new, empty recording file in `folder`: 2026-12-17_04-39-08.replay, or -2, -3, ... when
// another run began in the same second. Empty, with `error`, when none can be made.
std::filesystem::path NewRecordingFile(const std::filesystem::path& folder, std::time_t when,
                                       std::string* error);

// Removes all recordings but the `keep` newest and those named in `alsoKeep`.
void PruneRecordings(const std::filesystem::path& folder, std::size_t keep,
                     const std::vector<std::string>& alsoKeep);
