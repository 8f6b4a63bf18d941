// The main window in-process on SDL's dummy video driver, its frames ticked by the test
// one at a time: gamepads (SDL's virtual joysticks) and keys go through the window's
// real event handling, then a frame tick polls them as the frame timer would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/SkyraidDlg.h"
#include "game/game.h"
#include "platform/sdl/mixer_sound.h"
#include "platform/sdl/gamepad.h"
#include "platform/settings.h"
#include "platform/sdl/sdl_window.h"
#include "tests/support/first_tick_dialog.h"
#include "tests/support/start_values.h"

namespace {

CWinApp g_app;  // the dialog takes its icon from the application object
// Settings and sound of the tests' own, in a folder of this process: never the user's,
// nor those of a test running beside it (CTest runs each test as a process of its own).
struct OwnFolder {
    std::string path = testing::TempDir() + "skyraid-controls-XXXXXX";
    bool made = mkdtemp(path.data()) && setenv("XDG_CONFIG_HOME", path.c_str(), 1) == 0;
    ~OwnFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
const OwnFolder kOwn;

constexpr UINT_PTR kScriptTimer = 99;
constexpr int kMenuBar = 20;  // the field starts this far down the window

// The main window: the frame timer is stopped and the script runs instead, within one
// tick of a timer of its own; frame ticks come when the script asks for them.
class CDrivenDlg : public CSkyraidDlg {
public:
    std::function<void(CDrivenDlg&)> m_script;
    std::vector<UINT> m_commands;  // WM_COMMAND ids that reached the window

    // Every pending event handled, as the message loop would before the next tick.
    static void Deliver() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) platform::DispatchEvent(event);
    }
    void Frame() {
        Deliver();
        CSkyraidDlg::OnTimer(kFrameTimerId);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }

protected:
    BOOL OnInitDialog() override {
        CSkyraidDlg::OnInitDialog();
        KillTickTimer(kFrameTimerId);
        SetTickTimer(kScriptTimer, 1);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (id != kScriptTimer) return CSkyraidDlg::OnTimer(id);
        KillTickTimer(kScriptTimer);
        m_script(*this);
        EndDialog(IDOK);
    }
    BOOL OnCommand(UINT id) override {
        m_commands.push_back(id);
        return CSkyraidDlg::OnCommand(id);
    }
};

void RunMainWindow(const std::function<void(CDrivenDlg&)>& script) {
    // The dummy driver gives no window the focus, which would hold pad events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(AfxInitDisplay());
    SetFixedSeed(7);
    ResetGameGlobals();
    CDrivenDlg dlg;
    dlg.m_script = script;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetFixedSeed(std::nullopt);
}

SDL_Window* MainWindow() {
    for (Uint32 id = 1; id < 64; id++) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && std::string(SDL_GetWindowTitle(window)) == "Skyraid") return window;
    }
    return nullptr;
}

void Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(MainWindow());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    CDrivenDlg::Deliver();
}

void Tap(SDL_Keycode key) {
    Key(key, true);
    Key(key, false);
}

void FocusChange(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(MainWindow());
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    CDrivenDlg::Deliver();
}

// A gamepad of SDL's virtual kind: its buttons and axes are numbered as the game
// controller API numbers them, and SDL maps them so.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        m_joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        CDrivenDlg::Deliver();
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return m_joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
        CDrivenDlg::Deliver();
    }
    // Down and up again before the next frame tick.
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, Sint16(value));
        CDrivenDlg::Deliver();
    }
    void Unplug() {
        if (!m_joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); i++) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        CDrivenDlg::Deliver();
    }

private:
    SDL_Joystick* m_joystick = nullptr;
};

bool Paused() { return MyGameEngine::s_pInstance->IsPaused(); }
POINT CarAt() {
    const RECT rc = g_pPlayerSprite->GetPosition();
    return {rc.left, rc.top};
}

// White pixels shown at the top of the field, where the pause banner goes.
int WhiteAtTheTop() {
    SDL_Surface* screen = SDL_GetWindowSurface(MainWindow());
    int white = 0;
    for (int y = 10; y < 90; y++) {
        const auto* row = static_cast<const Uint8*>(screen->pixels) + (y + kMenuBar) * screen->pitch;
        for (int x = 150; x < 450; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], screen->format, &r, &g, &b);
            white += (r == 255 && g == 255 && b == 255) ? 1 : 0;
        }
    }
    return white;
}

// The banner puts more than this many white pixels there.
constexpr int kBannerWhite = 500;

TEST(Gamepad, StartStartsAGameAndLeavesTheGameOverScreen) {
    RunMainWindow([](CDrivenDlg& dlg) {
        VirtualPad pad;  // plugged in while the game runs
        ASSERT_TRUE(pad.Plugged());
        dlg.Frame();
        EXPECT_EQ(g_gameState, GameState::Title);
        pad.Tap(SDL_CONTROLLER_BUTTON_START);
        dlg.Frame();
        EXPECT_EQ(g_gameState, GameState::Playing);

        g_gameState = GameState::GameOver;
        pad.Button(SDL_CONTROLLER_BUTTON_START, true);
        dlg.Frame();
        EXPECT_EQ(g_gameState, GameState::Title);
        dlg.Frames(3);  // held on into the title screen, it stays Space: no new game
        EXPECT_EQ(g_gameState, GameState::Title);
        pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    });
}

TEST(Gamepad, APressBetweenTwoPollsCountsOnceAndAHeldAFiresEverySeventhTick) {
    RunMainWindow([](CDrivenDlg& dlg) {
        VirtualPad pad;
        pad.Tap(SDL_CONTROLLER_BUTTON_START);
        dlg.Frame();
        ASSERT_EQ(g_gameState, GameState::Playing);
        g_fireDelay = 0;
        pad.Tap(SDL_CONTROLLER_BUTTON_A);
        dlg.Frame();
        EXPECT_EQ(g_fireDelay, 1);
        dlg.Frame();
        EXPECT_EQ(g_fireDelay, 1);

        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        dlg.Frames(5);
        EXPECT_EQ(g_fireDelay, 6);
        dlg.Frame();
        EXPECT_EQ(g_fireDelay, 0) << "the 7th tick fires";
        pad.Button(SDL_CONTROLLER_BUTTON_A, false);

        pad.Tap(SDL_CONTROLLER_BUTTON_Y);  // the magic key
        dlg.Frame();
        EXPECT_EQ(g_magicCount, 1);
    });
}

TEST(Gamepad, TheStickSteersOnlyPastItsDeadZoneAndTheDPadSteers) {
    struct Case {
        const char* what;
        int stick;                        // the left stick's x
        SDL_GameControllerButton button;  // or a d-pad button
        int vx;                           // the car's speed after one tick from rest
    };
    const Case cases[] = {
        {"stick right at the dead zone", platform::kStickDeadZone, SDL_CONTROLLER_BUTTON_INVALID, 0},
        {"stick left at the dead zone", -platform::kStickDeadZone, SDL_CONTROLLER_BUTTON_INVALID, 0},
        {"stick right past it", platform::kStickDeadZone + 1, SDL_CONTROLLER_BUTTON_INVALID, 2},
        {"stick left past it", -platform::kStickDeadZone - 1, SDL_CONTROLLER_BUTTON_INVALID, -1},
        {"stick full right", 32767, SDL_CONTROLLER_BUTTON_INVALID, 2},
        {"stick full left", -32768, SDL_CONTROLLER_BUTTON_INVALID, -1},
        {"d-pad right", 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2},
        {"d-pad left", 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1},
    };
    RunMainWindow([&](CDrivenDlg& dlg) {
        VirtualPad pad;
        pad.Tap(SDL_CONTROLLER_BUTTON_START);
        dlg.Frame();
        ASSERT_EQ(g_gameState, GameState::Playing);
        for (const Case& c : cases) {
            g_pPlayerSprite->SetVelocity(0, 0);
            if (c.button != SDL_CONTROLLER_BUTTON_INVALID) pad.Button(c.button, true);
            pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.stick);
            dlg.Frame();
            EXPECT_EQ(g_pPlayerSprite->GetVelocity().x, c.vx) << c.what;
            if (c.button != SDL_CONTROLLER_BUTTON_INVALID) pad.Button(c.button, false);
            pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
            dlg.Frame();
        }
    });
}

TEST(Gamepad, BackOpensTheGameMenuWhereAChoosesAndBCloses) {
    RunMainWindow([](CDrivenDlg& dlg) {
        VirtualPad pad;
        dlg.Frame();
        pad.Tap(SDL_CONTROLLER_BUTTON_BACK);
        pad.Tap(SDL_CONTROLLER_BUTTON_B);  // closed again, nothing chosen
        EXPECT_TRUE(dlg.m_commands.empty());
        pad.Tap(SDL_CONTROLLER_BUTTON_BACK);
        pad.Tap(SDL_CONTROLLER_BUTTON_A);  // 开始
        EXPECT_EQ(dlg.m_commands, std::vector<UINT>{32773});
        EXPECT_EQ(g_gameState, GameState::Playing);
    });
}

TEST(Gamepad, UnpluggingPausesAGameUntilAKeyOrButton) {
    RunMainWindow([](CDrivenDlg& dlg) {
        VirtualPad first;
        first.Unplug();  // on the title screen: nothing to pause
        dlg.Frame();
        EXPECT_FALSE(Paused());

        Tap(SDLK_RETURN);
        dlg.Frame();
        ASSERT_EQ(g_gameState, GameState::Playing);
        VirtualPad second;
        VirtualPad third;
        const int whiteBefore = WhiteAtTheTop();
        second.Unplug();
        EXPECT_TRUE(Paused());
        EXPECT_GT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "no banner";
        const POINT car = CarAt();
        g_pPlayerSprite->SetVelocity(3, 0);
        dlg.Frames(3);
        EXPECT_EQ(CarAt().x, car.x);
        third.Tap(SDL_CONTROLLER_BUTTON_X);  // a button of a pad still there goes on
        EXPECT_FALSE(Paused());
        dlg.Frame();
        EXPECT_NE(CarAt().x, car.x);
        EXPECT_LT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "the banner stays";

        third.Unplug();
        EXPECT_TRUE(Paused());
        Tap(SDLK_LEFT);  // a key goes on too
        EXPECT_FALSE(Paused());
    });
}

TEST(PauseKey, PausesAndResumesAGameAndOutlastsAFocusChange) {
    for (SDL_Keycode key : {SDLK_p, SDLK_PAUSE}) {
        RunMainWindow([key](CDrivenDlg& dlg) {
            Tap(key);  // on the title screen: no pause
            dlg.Frame();
            EXPECT_FALSE(Paused());
            Tap(SDLK_RETURN);
            dlg.Frame();
            ASSERT_EQ(g_gameState, GameState::Playing);
            g_pPlayerSprite->SetVelocity(3, 0);
            const int whiteBefore = WhiteAtTheTop();

            Tap(key);
            EXPECT_TRUE(Paused());
            EXPECT_GT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "no banner";
            const POINT car = CarAt();
            SDL_Surface* screen = SDL_GetWindowSurface(MainWindow());
            const std::string shown(static_cast<const char*>(screen->pixels), size_t(screen->pitch * screen->h));
            dlg.Frames(3);
            EXPECT_EQ(CarAt().x, car.x);
            EXPECT_EQ(std::string(static_cast<const char*>(screen->pixels), shown.size()), shown)
                << "a frame was drawn while paused";
            FocusChange(false);
            FocusChange(true);
            EXPECT_TRUE(Paused()) << "the focus coming back ended the pause";

            Tap(key);
            EXPECT_FALSE(Paused());
            dlg.Frame();
            EXPECT_NE(CarAt().x, car.x);
            EXPECT_LT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "the banner stays";
        });
    }
}

TEST(FocusPause, LosingTheFocusSaysPausedOverTheFrameAndTheFocusComingBackTakesItAway) {
    RunMainWindow([](CDrivenDlg& dlg) {
        Tap(SDLK_RETURN);
        dlg.Frame();
        ASSERT_EQ(g_gameState, GameState::Playing);
        const int whiteBefore = WhiteAtTheTop();
        FocusChange(false);
        EXPECT_TRUE(Paused());
        EXPECT_GT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "no banner";
        FocusChange(true);
        EXPECT_FALSE(Paused());
        EXPECT_LT(WhiteAtTheTop(), whiteBefore + kBannerWhite) << "the banner stays";
    });
}

// A dialog of buttons, as the table of high scores has: two tab stops, then the default
// button. The script runs on its first tick; the commands are noted.
constexpr UINT kFocusTemplate = 9301;
const DialogItemTemplate kFocusItems[] = {
    {ControlClass::Static, IDC_STATIC, 5, 5, 100, 8, SS_LEFT, "rows", 0},
    {ControlClass::Button, 11, 5, 20, 35, 11, WS_TABSTOP, "one", 0},
    {ControlClass::Button, 12, 5, 35, 35, 11, WS_TABSTOP, "two", 0},
    {ControlClass::Button, IDOK, 60, 50, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "close", 0},
};
const DialogTemplate kFocusDialog{kFocusTemplate, WS_POPUP | WS_CAPTION, 0, 0, 0, 120, 70, 0, "focus", kFocusItems};
const bool kFocusRegistered = platform::RegisterDialogTemplate(kFocusDialog);

class CFocusDlg : public CFirstTickDlg {
public:
    CFocusDlg() : CFirstTickDlg(kFocusTemplate, [this](PlatformWindow&) { m_script(); }) {}
    std::function<void()> m_script;
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(UINT id) override {
        m_commands.push_back(id);  // noted, and the dialog stays
        return TRUE;
    }
};

TEST(DialogKeys, TabTheArrowsAndTheDPadMoveTheFocusAndEnterSpaceOrAPressTheFocusedButton) {
    ASSERT_TRUE(kFocusRegistered);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // no window has the focus here
    ASSERT_TRUE(AfxInitDisplay());
    struct Step {
        SDL_Keycode key;  // or SDLK_UNKNOWN for a pad button
        Uint16 modifiers;
        SDL_GameControllerButton button;
    };
    constexpr auto kNoButton = SDL_CONTROLLER_BUTTON_INVALID;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        UINT command;
    };
    const Case cases[] = {
        {"Enter at once: the default button", {{SDLK_RETURN, 0, kNoButton}}, IDOK},
        {"Tab, Enter", {{SDLK_TAB, 0, kNoButton}, {SDLK_RETURN, 0, kNoButton}}, 11},
        {"Tab twice, Space", {{SDLK_TAB, 0, kNoButton}, {SDLK_TAB, 0, kNoButton}, {SDLK_SPACE, 0, kNoButton}}, 12},
        {"Shift+Tab, Enter", {{SDLK_TAB, KMOD_LSHIFT, kNoButton}, {SDLK_RETURN, 0, kNoButton}}, 12},
        {"Down, Enter", {{SDLK_DOWN, 0, kNoButton}, {SDLK_RETURN, 0, kNoButton}}, 11},
        {"Up, Left, Enter", {{SDLK_UP, 0, kNoButton}, {SDLK_LEFT, 0, kNoButton}, {SDLK_RETURN, 0, kNoButton}}, 11},
        {"d-pad down, A", {{SDLK_UNKNOWN, 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {SDLK_UNKNOWN, 0, SDL_CONTROLLER_BUTTON_A}}, 11},
        {"d-pad up, A", {{SDLK_UNKNOWN, 0, SDL_CONTROLLER_BUTTON_DPAD_UP}, {SDLK_UNKNOWN, 0, SDL_CONTROLLER_BUTTON_A}}, 12},
        {"B", {{SDLK_UNKNOWN, 0, SDL_CONTROLLER_BUTTON_B}}, IDCANCEL},
    };
    for (const Case& c : cases) {
        CFocusDlg dlg;
        dlg.m_script = [&] {
            VirtualPad pad;
            SDL_Window* window = nullptr;
            for (Uint32 id = 1; id < 64 && !window; id++) {
                SDL_Window* w = SDL_GetWindowFromID(id);
                if (w && std::string(SDL_GetWindowTitle(w)) == "focus") window = w;
            }
            ASSERT_NE(window, nullptr);
            for (const Step& step : c.steps) {
                if (step.key == SDLK_UNKNOWN) {
                    pad.Tap(step.button);
                    continue;
                }
                for (bool down : {true, false}) {
                    SDL_Event event{};
                    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                    event.key.windowID = SDL_GetWindowID(window);
                    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                    event.key.keysym.sym = step.key;
                    event.key.keysym.mod = step.modifiers;
                    SDL_PushEvent(&event);
                    CDrivenDlg::Deliver();
                }
            }
        };
        dlg.DoModal();
        EXPECT_EQ(dlg.m_commands, std::vector<UINT>{c.command}) << c.what;
    }
}

// Samples (16-bit, both channels) at least 1/32 of full scale in bytes [from, to) of
// the recording.
int LoudSamples(const std::string& recording, size_t from, size_t to) {
    int loud = 0;
    for (size_t i = from & ~size_t(1); i + 1 < std::min(to, recording.size()); i += 2) {
        const auto sample = Sint16(Uint8(recording[i]) | (Uint8(recording[i + 1]) << 8));
        loud += std::abs(int(sample)) >= 1024 ? 1 : 0;
    }
    return loud;
}

TEST(MuteKey, SilencesTheRecordedSoundAndBringsItBackAndIsRemembered) {
    const std::string file = kOwn.path + "/mute.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_EQ(chdir(SKYRAID_SOURCE_DIR "/assets"), 0);  // musics/ is there
    ASSERT_TRUE(kOwn.made);
    platform::Settings().SetInt("mute", 0);  // whatever a test before it in this process left
    platform::MixerSoundBackend sound;
    platform::SoundBackend* previous = platform::SetSoundBackend(&sound);
    auto written = [&] { return size_t(std::filesystem::file_size(file)); };
    // The disk driver writes as fast as a sound card plays; what the mixer holds and
    // the file's buffer lag behind by less than this.
    constexpr size_t kLag = 32768;
    constexpr size_t kSecond = 44100 * 4;  // 16-bit stereo
    // Waits for `bytes` more of the recording, however slowly a busy machine writes it.
    auto record = [&](size_t bytes) {
        const size_t until = written() + bytes;
        for (int waited = 0; written() < until && waited < 60000; waited += 20) SDL_Delay(20);
    };
    size_t marks[6] = {};
    RunMainWindow([&](CDrivenDlg& dlg) {
        auto shoot = [&] {
            g_fireDelay = 6;
            Tap(SDLK_SPACE);
            dlg.Frame();
        };
        Tap(SDLK_RETURN);
        dlg.Frame();
        marks[0] = written();
        shoot();
        record(kSecond / 2);
        marks[1] = written();
        Tap(SDLK_m);
        marks[2] = written();
        EXPECT_EQ(platform::Settings().GetText("mute"), "1") << "not remembered";
        shoot();
        record(kSecond);
        marks[3] = written();
        Tap(SDLK_m);
        marks[4] = written();
        EXPECT_EQ(platform::Settings().GetText("mute"), "0");
        shoot();
        record(kSecond / 2);
        marks[5] = written();
    });
    platform::SetSoundBackend(previous);
    std::ifstream in(file, std::ios::binary);
    const std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(LoudSamples(recording, marks[0], marks[1]), 2000) << "no sound before muting";
    ASSERT_GT(marks[3], marks[2] + kLag);
    EXPECT_EQ(LoudSamples(recording, marks[2] + kLag, marks[3]), 0) << "sound while muted";
    EXPECT_GT(LoudSamples(recording, marks[4] + kLag, marks[5]), 2000) << "no sound once unmuted";
}

}  // namespace
