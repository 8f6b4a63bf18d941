#include "platform/sdl/gamepad.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

struct Pad {
    SDL_GameController* controller = nullptr;
    PadKeys keys{};
    bool stickLeft = false, stickRight = false, stickUp = false, stickDown = false;
    bool padLeft = false, padRight = false, padUp = false, padDown = false;
    bool x = false, y = false;
};

std::map<SDL_JoystickID, Pad> g_pads;
std::vector<PadKeys> g_testPads;  // the pads of SKYRAID_TEST_PADS, plugged in
PadKeys g_down{};  // what the pads hold together

bool& At(PadKeys& keys, PadKey key) { return keys[std::size_t(key)]; }

// The pad keys from what the pad's buttons and stick say now.
void Derive(Pad& pad) {
    At(pad.keys, PadKey::Left) = pad.padLeft || pad.stickLeft;
    At(pad.keys, PadKey::Right) = pad.padRight || pad.stickRight;
    At(pad.keys, PadKey::Up) = pad.padUp || pad.stickUp;
    At(pad.keys, PadKey::Down) = pad.padDown || pad.stickDown;
    At(pad.keys, PadKey::Magic) = pad.x || pad.y;
}

// Hands every pad key whose combined state changed to the window that takes input.
void Publish() {
    std::vector<PadKeys> pads;
    for (const auto& [id, pad] : g_pads) pads.push_back(pad.keys);
    pads.insert(pads.end(), g_testPads.begin(), g_testPads.end());
    CombinePads(pads, g_down, [](PadKey key, bool down) {
        if (DialogWindow* window = DialogWindow::Innermost()) window->OnPadKey(key, down);
    });
}

void OnButton(Pad& pad, Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: At(pad.keys, PadKey::A) = down; break;
        case SDL_CONTROLLER_BUTTON_B: At(pad.keys, PadKey::B) = down; break;
        case SDL_CONTROLLER_BUTTON_X: pad.x = down; break;
        case SDL_CONTROLLER_BUTTON_Y: pad.y = down; break;
        case SDL_CONTROLLER_BUTTON_START: At(pad.keys, PadKey::Start) = down; break;
        case SDL_CONTROLLER_BUTTON_BACK: At(pad.keys, PadKey::Back) = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.padLeft = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.padRight = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.padUp = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.padDown = down; break;
        default: return;
    }
    Derive(pad);
}

void OnAxis(Pad& pad, Uint8 axis, Sint16 value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad.stickLeft = value < -kStickDeadZone;
        pad.stickRight = value > kStickDeadZone;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad.stickUp = value < -kStickDeadZone;
        pad.stickDown = value > kStickDeadZone;
    } else {
        return;
    }
    Derive(pad);
}

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "skyraid: cannot open gamepad %d: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (g_pads.count(id)) {  // already open: SDL counts each opening
        SDL_GameControllerClose(controller);
        return;
    }
    g_pads[id].controller = controller;
}

void Close(SDL_JoystickID id) {
    auto it = g_pads.find(id);
    if (it == g_pads.end()) return;
    SDL_GameControllerClose(it->second.controller);
    g_pads.erase(it);
    Publish();
    DialogWindow::TellAll(WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL);
}

const char* TestPadsFile() {
    static const char* const file = std::getenv("SKYRAID_TEST_PADS");
    return file && *file ? file : nullptr;
}

}  // namespace

bool PollTestPads() {
    const char* file = TestPadsFile();
    if (!file) return false;
    std::vector<PadKeys> pads;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<PadReading> reading = ParsePadReading(line)) pads.push_back(PadKeysOf(*reading));
    }
    const bool removed = pads.size() < g_testPads.size();
    g_testPads = std::move(pads);
    Publish();
    if (removed) DialogWindow::TellAll(WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL);
    return true;
}

bool GamepadsAvailable() { return true; }

void StartGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "skyraid: no gamepads (%s)\n", SDL_GetError());
    }
}

bool IsGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: return true;
        default: return false;
    }
}

void OnGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return;
        default: break;
    }
    // Button and axis events name the pad by its instance id.
    const SDL_JoystickID id = event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which : event.cbutton.which;
    auto it = g_pads.find(id);
    if (it == g_pads.end()) return;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        OnAxis(it->second, event.caxis.axis, event.caxis.value);
    } else {
        OnButton(it->second, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
    }
    Publish();
}

}  // namespace platform
