// How the page's tabs share the user's files (page/files.js): each keeps a copy of its
// own, read in from IndexedDB as it opened. A name is claimed in the store, so that two
// tabs never pick the same new file; a lock is the Web Locks API's, and taking it brings
// the file it guards in afresh from the store, as another tab may have written it since;
// giving it back writes this tab's changes through first. The program waits for both
// (ASYNCIFY).
#include <emscripten.h>

#include <cerrno>

#include "platform/common/os_files.h"

namespace platform::os {
namespace {

EM_ASYNC_JS(int, js_make_new_file, (const char* path), {
    return await skyraidFiles.makeNew(UTF8ToString(path));
});

EM_ASYNC_JS(int, js_lock, (const char* path), {
    return await skyraidFiles.lock(UTF8ToString(path));
});

EM_JS(void, js_unlock, (int number), {
    skyraidFiles.unlock(number);
});

// FileLock locks FILE by FILE.lock (common/user_files.cpp): the page needs no lock file,
// only the file's name.
std::filesystem::path GuardedFile(const std::filesystem::path& lockPath) {
    std::filesystem::path file = lockPath;
    if (file.extension() == ".lock") file.replace_extension();
    return file;
}

}  // namespace

bool MakeNewFile(const std::filesystem::path& path) {
    const int made = js_make_new_file(path.c_str());
    if (made != 1) errno = made == 0 ? EEXIST : ENOENT;
    return made == 1;
}

// No lock file is made, so the lock is taken even before its folder is there: another
// tab may have made the folder and the file in it meanwhile.
std::intptr_t Lock(const std::filesystem::path& path) { return js_lock(GuardedFile(path).c_str()); }

void Unlock(std::intptr_t lock) {
    if (lock >= 0) js_unlock(int(lock));
}

}  // namespace platform::os
