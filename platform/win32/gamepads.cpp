#include "platform/win32/gamepads.h"

#include "platform/win32/backend.h"

#include <xinput.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/backend.h"

namespace platform::win32 {
namespace {

constexpr DWORD kPads = 4;  // XInput's user slots
// An empty slot is asked again only every this many polls: asking XInput about a pad
// that is not there is slow.
constexpr int kEmptySlotEvery = 30;

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

struct Slot {
    bool connected = false;
    PadKeys keys{};
};

Slot g_slots[kPads];
PadKeys g_down{};  // what the pads hold together
int g_polls = 0;

const char* TestPadsFile() {
    const char* file = std::getenv("SKYRAID_TEST_PADS");
    return file && *file ? file : nullptr;
}

GetStateFunction LoadXInput() {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        if (HMODULE module = LoadLibraryW(name)) {
            if (auto get = reinterpret_cast<GetStateFunction>(
                    reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")))) {
                return get;
            }
            FreeLibrary(module);
        }
    }
    return nullptr;
}

GetStateFunction XInput() {
    static const GetStateFunction get = LoadXInput();
    return get;
}

// Every slot's reading now; nothing for an empty slot.
void Read(std::optional<PadReading> (&readings)[kPads], bool emptyToo) {
    if (const char* file = TestPadsFile()) {
        std::ifstream in(file);
        std::string line;
        for (DWORD i = 0; i < kPads && std::getline(in, line); i++) readings[i] = ParsePadReading(line);
        return;
    }
    const GetStateFunction get = XInput();
    for (DWORD i = 0; get && i < kPads; i++) {
        if (!g_slots[i].connected && !emptyToo) continue;
        XINPUT_STATE state{};
        if (get(i, &state) == ERROR_SUCCESS) {
            readings[i] = PadReading{state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
        }
    }
}

void Publish() {
    std::vector<PadKeys> pads;
    for (const Slot& slot : g_slots) pads.push_back(slot.keys);
    CombinePads(pads, g_down, DeliverPadKey);
}

}  // namespace

void PollGamepads() {
    if (!GamepadsAvailable()) return;
    std::optional<PadReading> readings[kPads];
    Read(readings, g_polls++ % kEmptySlotEvery == 0);
    bool removed = false;
    for (DWORD i = 0; i < kPads; i++) {
        Slot& slot = g_slots[i];
        if (readings[i]) {
            slot.connected = true;
            slot.keys = PadKeysOf(*readings[i]);
        } else if (slot.connected) {
            removed = true;
            slot = Slot{};
        }
    }
    Publish();
    if (removed) TellPadRemoved();
}

}  // namespace platform::win32

namespace platform {

// XInput, or the file of readings that SKYRAID_TEST_PADS names (common/pad_keys.h).
bool GamepadsAvailable() { return win32::TestPadsFile() || win32::XInput(); }

}  // namespace platform
