// Players' names: 1 to 16 characters, each a letter of any script, a digit, a space, '-'
// or '_'. Two names that differ only in case are the same name.
#pragma once

#include <optional>
#include <string>

// The name's key (folded to lower case) when it is allowed; otherwise nothing, with the
// reason in `why`.
std::optional<std::string> NameKey(const std::string& name, std::string& why);
