// The program's module and the strings of its string table (registered before main runs).
#include "platform/resources.h"
#include "platform/templates.h"

HMODULE GetModuleHandleA(LPCSTR name) {
    static HINSTANCE__* const program = reinterpret_cast<HINSTANCE__*>(0x400000);
    return name ? nullptr : program;
}

int LoadStringUtf8(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (instance != GetModuleHandleA(nullptr)) return platform::CopyUtf8("", buffer, bufferMax);
    const char* text = platform::FindString(id);
    return platform::CopyUtf8(text ? text : "", buffer, bufferMax);
}
