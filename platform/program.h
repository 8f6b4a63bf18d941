// Another copy of the running program, started with arguments of its own (a recording
// to watch, for one) and left to run beside this one; and what the program saves when
// the system may end it without another word.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts this program's own file with `arguments` (UTF-8), each passed as it is: no shell
// sees them. Does not wait. False, with the reason in `error`, when it cannot start.
bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error);

// Opens `url` in the system's browser (the page: a new tab), the address handed over as
// it is: no shell sees it. Does not wait. False, with the reason in `error`, when it
// cannot.
bool OpenInBrowser(const std::string& url, std::string* error);

// Makes the program's output reach the console it was started from. A Windows program
// with windows has none of its own: it takes its parent's, for the output that goes
// neither to a file nor to a pipe already. Elsewhere there is nothing to do.
void UseStartingConsole();

// What the program saves when the system may end it at any moment without another word:
// the page hidden or left (a tab closed, reloaded or put away in the background gives it
// no time to ask). `handler` writes at once, waiting for nothing, what would otherwise be
// lost; empty: nothing to save. The desktops end the program through its window and
// never call it.
void SetSaveNowHandler(std::function<void()> handler);

// Whether the arguments come from an address that a player types or follows (the page's)
// rather than a command line: a bad option is better said and left at its default than
// a program that never shows. ShowNotice says a line of it to the player, in the page
// below the field; the desktops have their console for it (stderr), and show nothing.
bool ArgumentsFromAddress();
void ShowNotice(const std::string& utf8);

}  // namespace platform
