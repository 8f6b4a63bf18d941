// Another copy of the running program, started with arguments of its own (a recording
// to watch, for one) and left to run beside this one.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts this program's own file with `arguments` (UTF-8), each passed as it is: no shell
// sees them. Does not wait. False, with the reason in `error`, when it cannot start.
bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error);

}  // namespace platform
