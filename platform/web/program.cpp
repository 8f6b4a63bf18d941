// A page runs one copy of the program: there is no second one to start, and no console
// to attach to (stdout and stderr go to the browser's console).
#include "platform/program.h"

namespace platform {

bool StartProgramCopy(const std::vector<std::string>&, std::string* error) {
    if (error) *error = "a page runs only one copy of the program";
    return false;
}

void UseStartingConsole() {}

}  // namespace platform
