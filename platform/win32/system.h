// The system's own headers, for the Windows backend's files only. Include it before any
// other header: the platform's interface headers then leave every Win32 name to these.
#pragma once

#ifdef SKYRAID_WIN32_NAMES_DECLARED
#error "platform/win32/system.h must come before the platform's other headers"
#endif

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef STRICT
#define STRICT
#endif
#include <windows.h>
// windows.h leaves these out under WIN32_LEAN_AND_MEAN; name them so either way works.
#include <mmsystem.h>

// windows.h turns these names into their A or W forms; our classes have members of the
// same names, which must keep them.
#undef AppendMenu
#undef DefWindowProc
#undef LoadIcon
#undef LoadMenu
#undef SendMessage
