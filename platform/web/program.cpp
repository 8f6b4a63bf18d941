// A second copy of the program in the page: the same page opened in a new tab, with the
// arguments in its address. The copy reads the user's files from IndexedDB as it starts,
// so every file is written through first. No console to attach to (stdout and stderr go
// to the browser's console).
#include "platform/program.h"

#include <emscripten.h>

#include <string>

namespace platform {
namespace {

// Writes the files through (ASYNCIFY waits for it), then opens the tab. Puts the reason
// it did not into `error` (`size` bytes) and gives 0, or gives 1.
EM_ASYNC_JS(int, js_open_copy, (const char* const* args, int count, char* error, int size), {
    var list = [];
    for (var i = 0; i < count; i++) list.push(UTF8ToString(HEAP32[(args >> 2) + i]));
    var failed = await skyraidFiles.flush();
    var reason = failed ? 'the files cannot be kept in IndexedDB: ' + failed : skyraidPage.openCopy(list);
    stringToUTF8(reason, error, size);
    return reason.length === 0 ? 1 : 0;
});

// A new tab, as a link the player follows; the browser allows it only just after a key
// or a click. Opened empty and cut off from this page before it goes to the address: the
// same as window.open's "noopener", which would give no tab to tell a blocked one by.
EM_JS(int, js_open_tab, (const char* url), {
    var tab = window.open('about:blank', '_blank');
    if (!tab) return 0;
    tab.opener = null;
    tab.location.href = UTF8ToString(url);
    return 1;
});

}  // namespace

bool OpenInBrowser(const std::string& url, std::string* error) {
    if (js_open_tab(url.c_str())) return true;
    if (error) *error = "the browser blocked the new tab";
    return false;
}

bool StartProgramCopy(const std::vector<std::string>& arguments, std::string* error) {
    std::vector<const char*> args;
    for (const std::string& arg : arguments) args.push_back(arg.c_str());
    char reason[512] = "";
    if (js_open_copy(args.data(), int(args.size()), reason, int(sizeof reason))) return true;
    if (error) *error = reason;
    return false;
}

void UseStartingConsole() {}

}  // namespace platform
