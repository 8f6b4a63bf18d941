// What every backend gives the common half of the layer: the start and end of a run,
// and one modal dialog's window from creation to destruction. The common half does the
// rest the same way on every system (platform/common/dialog.cpp): the application's
// start-up around InitInstance, the stack of modal dialogs and the owner of each.
#pragma once

#include <memory>

#include "platform/dialog.h"
#include "platform/sound.h"

namespace platform {

// Before InitInstance: what the backend needs for the whole run (a keyboard hook, timer
// resolution…); returns the sound player the program's requests go to.
std::unique_ptr<SoundBackend> StartBackend();
// After ExitInstance, once the sound player is gone.
void StopBackend();
// The system may end the program now without another word: the program's handler of
// SetSaveNowHandler (program.h) runs, if it set one.
void SaveNow();

// The dialogs running modally, innermost last.
CDialogEx* InnermostDialog();
const std::vector<CDialogEx*>& ModalDialogs();

}  // namespace platform
