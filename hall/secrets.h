// Tokens and digests. A player's token is 32 bytes from the system's random source; the
// server keeps only its SHA-256.
#pragma once

#include <string>
#include <string_view>

// 64 hex digits from getrandom(2); throws when the system has none to give.
std::string NewToken();
// Lower-case hex SHA-256.
std::string Sha256Hex(std::string_view data);
