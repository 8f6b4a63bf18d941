// The start and end of a run in the page, and the page's message box.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/common/backend.h"
#include "platform/language.h"
#include "platform/web/web_sound.h"

namespace {

EM_JS(int, js_has_page, (), {
    return (typeof skyraidPage !== 'undefined' && skyraidPage.canvas) ? 1 : 0;
});

// The program has ended: the page says so over the field, in the player's language (and
// the tests see it). A program that waited for the page returns from main to no one, so
// emscripten's own exit never comes.
EM_JS(void, js_program_ended, (int status, const char* ended, const char* again), {
    skyraidPage.ended(status, UTF8ToString(ended), UTF8ToString(again));
});

EM_JS(void, js_show_notice, (const char* utf8), {
    skyraidPage.notice(UTF8ToString(utf8));
});

// The page's arguments are its address's (index.html); what was wrong with them is said
// below the field.
[[maybe_unused]] const bool g_addressArguments =
    (platform::UseAddressArguments([](const std::string& text) { js_show_notice(text.c_str()); }), true);

// Shows the text over the page and waits (ASYNCIFY) until the player closes it.
EM_ASYNC_JS(void, js_message_box, (const char* utf8, int warning), {
    await skyraidPage.messageBox(UTF8ToString(utf8), warning != 0);
});

}  // namespace

namespace platform {

std::unique_ptr<SoundBackend> StartBackend() { return std::make_unique<WebSoundBackend>(); }

bool GamepadsAvailable() { return true; }

void StopBackend() {
    // The program's status is its application's exit code (CWinApp::ExitInstance).
    const CWinApp* app = AfxGetApp();
    if (js_has_page()) js_program_ended(app ? app->m_nExitCode : 0, GetPlatformTexts().pageEnded,
                                      GetPlatformTexts().pageAgain);
}

}  // namespace platform

// The page is hidden or left (page/files.js): what the program would lose is written now,
// while the page still runs. Called from the page's event, between two of the program's
// waits; the handler waits for nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void skyraid_save_now() { platform::SaveNow(); }

BOOL AfxInitDisplay() {
    if (js_has_page()) return TRUE;
    std::fprintf(stderr, "skyraid: cannot open the display: no page with a canvas to draw on\n");
    return FALSE;
}

int AfxMessageBox(LPCSTR text, UINT type) {
    std::fprintf(stderr, "skyraid: %s\n", text ? text : "");
    if (js_has_page()) js_message_box(text ? text : "", (type & MB_ICONWARNING) ? 1 : 0);
    return IDOK;
}
