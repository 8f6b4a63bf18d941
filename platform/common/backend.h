// What every backend gives the common half of the layer: the start and end of a run,
// and one modal dialog's window from creation to destruction. The common half does the
// rest the same way on every system (platform/common/dialog.cpp): the application's
// start-up around InitInstance, the stack of modal dialogs and the owner of each.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/sound.h"

namespace platform {

// Before InitInstance: what the backend needs for the whole run (a keyboard hook, timer
// resolution…); returns the sound player the program's requests go to.
std::unique_ptr<SoundBackend> StartBackend();
// After ExitInstance, once the sound player is gone.
void StopBackend();
// Whether pads can be read at all (features.h: without it, no Feature::Gamepad); known
// before any window opens.
bool GamepadsAvailable();
// The system may end the program now without another word: the program's handler of
// SetSaveNowHandler (program.h) runs, if it set one.
void SaveNow();
// The program's arguments come from an address that a player types or follows (the
// page's), before main runs: ArgumentsFromAddress() (program.h) is true from then on, and
// ShowNotice puts its text where the player sees it, with `showNotice`.
void UseAddressArguments(std::function<void(const std::string&)> showNotice);

// The dialogs running modally, innermost last.
CDialogEx* InnermostDialog();
const std::vector<CDialogEx*>& ModalDialogs();

}  // namespace platform
