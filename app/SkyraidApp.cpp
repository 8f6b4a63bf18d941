#include "app/SkyraidApp.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/ReplayViewer.h"
#include "app/hall/HallClient.h"
#include "app/hall/hall_protocol.h"
#include "app/RunRecords.h"
#include "app/SkyraidDlg.h"
#include "app/resource.h"
#include "game/game.h"
#include "lang/en.h"
#include "lang/texts.h"
#include "platform/features.h"
#include "platform/language.h"
#include "platform/program.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/user_files.h"
#include "platform/view.h"

CSkyraidApp theApp;

namespace {

// The scale and fullscreen of the settings file, unless the command line says otherwise
// for this run; the player's changes go back to the file.
void SetUpView(const CommandLine& commandLine) {
    platform::SettingsFile& settings = platform::Settings();
    ScaleChoice scale = settings.Get<ScaleChoice>("scale", ScaleChoice{}, "auto, fit or a whole number from 1 to 16",
                                                  ParseScale);
    bool fullscreen = settings.GetBool("fullscreen", false);
    if (commandLine.scale) scale = *commandLine.scale;
    if (commandLine.fullscreen) fullscreen = *commandLine.fullscreen;
    platform::SetViewOptions({scale.factor, scale.fit, fullscreen});
    platform::SetViewChangeHandler([](platform::ViewChange what, const platform::ViewOptions& view) {
        if (what == platform::ViewChange::Scale) {
            platform::Settings().Set("scale", ScaleText({view.scale, view.fit}));
        } else {
            platform::Settings().SetBool("fullscreen", view.fullscreen);
        }
    });
}

// The language of the settings file (auto: the system's), unless the command line says
// otherwise; chosen before anything is shown. English has its own game-over prompt.
void SetUpLanguage(const CommandLine& commandLine) {
    platform::Language language =
        platform::Settings().Get<platform::Language>("language", platform::Language::Neutral, "auto, zh or en",
                                                     ParseLanguage);
    if (commandLine.language) language = *commandLine.language;
    platform::SetUiLanguage(language);
    platform::SetPlatformTexts({UI_TEXT(CLOSE_ITEM), UI_TEXT(PAGE_ENDED), UI_TEXT(PAGE_AGAIN)});
    SetGameOverPrompt(platform::UiLanguage() == platform::Language::English ? EN_GAME_OVER_PROMPT : nullptr);
}

// A notice of the catalogue with its one text filled in.
std::string Notice(const char* format, const std::string& text) {
    char line[512];
    std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

// The options of an address that were left out: said on stderr, as a command line's
// would be, and to the player, the program going on with their defaults. False when
// one was the recording to watch, which has no default.
bool SayOptionsLeftOut(const CommandLine& commandLine) {
    bool replayLeftOut = false;
    for (const SkippedOption& skipped : commandLine.skipped) {
        std::fprintf(stderr, "skyraid: %s\n", skipped.why.c_str());
        if (skipped.option == "--replay") {
            replayLeftOut = true;
        } else {
            platform::ShowNotice(
                Notice(skipped.unknown ? UI_TEXT(ADDRESS_UNKNOWN) : UI_TEXT(ADDRESS_BAD_VALUE), skipped.text));
        }
    }
    if (replayLeftOut) platform::ShowNotice(UI_TEXT(ADDRESS_NO_RECORDING));
    return !replayLeftOut;
}

// The recording the command line names, read. An address names one of the player's
// recordings by its name alone, and what is wrong with it is said to the player too.
bool ReadRecordingToWatch(const CommandLine& commandLine, Recording& recording, std::string& path) {
    path = commandLine.replayPath;
    const bool address = platform::ArgumentsFromAddress();
    if (address) {
        const std::filesystem::path file = RecordingsFolder() / path;
        std::error_code ec;
        if (!IsPlainFileName(path) || !std::filesystem::is_regular_file(file, ec)) {
            std::fprintf(stderr, "skyraid: no recording %s in %s\n", path.c_str(), RecordingsFolder().string().c_str());
            platform::ShowNotice(Notice(UI_TEXT(ADDRESS_MISSING_RECORDING), path));
            return false;
        }
        path = file.string();
    }
    std::string error;
    if (ReadRecording(path, recording, error)) return true;
    std::fprintf(stderr, "skyraid: %s\n", error.c_str());
    if (address) platform::ShowNotice(Notice(UI_TEXT(ADDRESS_BAD_RECORDING), commandLine.replayPath));
    return false;
}

// The hall of fame, when the player turned it on (settings' hall_of_fame, or
// --hall-of-fame for this run) and the build can reach the network: nothing is sent
// otherwise.
std::optional<std::string> HallOfFameAddress(const CommandLine& commandLine) {
    if (!platform::Supports(platform::Feature::Network)) return std::nullopt;
    if (!commandLine.hallOfFame.empty()) return HallAddress(commandLine.hallOfFame);
    return platform::Settings().Get<std::optional<std::string>>(
        "hall_of_fame", std::nullopt, "an http:// or https:// address",
        [](std::string_view text) -> std::optional<std::optional<std::string>> {
            std::optional<std::string> address = HallAddress(text);
            if (!address) return std::nullopt;
            return address;
        });
}

}  // namespace

// Restart-manager support, common controls, ActiveX hosting, the shell and visual
// managers and the profile key of a Windows program have no counterpart here; the one
// start-up step with an effect the user sees is the check that the display works.
CSkyraidApp::CSkyraidApp() = default;

CSkyraidApp::~CSkyraidApp() = default;

BOOL CSkyraidApp::InitInstance() {
    CWinApp::InitInstance();
    SetUpLanguage(m_commandLine);

    // A recording that cannot be read is a mistake on the command line: status 2.
    if (!SayOptionsLeftOut(m_commandLine)) {
        m_nExitCode = 2;
        return FALSE;
    }
    std::optional<ReplayViewer> viewer;
    if (!m_commandLine.replayPath.empty()) {
        Recording recording;
        std::string path;
        if (!ReadRecordingToWatch(m_commandLine, recording, path)) {
            m_nExitCode = 2;
            return FALSE;
        }
        viewer.emplace(std::move(recording), path, m_commandLine.replayGame);
    }

    if (!AfxInitDisplay()) {
        char message[256];
        LoadStringUtf8(GetModuleHandleA(nullptr), IDP_DISPLAY_INIT_FAILED, message, sizeof message);
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        m_nExitCode = 1;
        return FALSE;
    }

    SetUpView(m_commandLine);
    if (viewer && !m_commandLine.fullscreen) {
        // A recording opens in a window beside the game, not over it, unless asked.
        platform::ViewOptions view = platform::GetViewOptions();
        view.fullscreen = false;
        platform::SetViewOptions(view);
    }
    std::optional<HallClient> hall;
    if (const std::optional<std::string> address = HallOfFameAddress(m_commandLine); address && !viewer) {
        std::string player = m_commandLine.player;
        if (player.empty()) player = platform::Settings().GetText("player").value_or("");
        hall.emplace(*address, std::move(player),
                     platform::UserFolderPath(platform::UserFolder::Data));
    }
    RunRecords records;
    if (!viewer) records.Begin(hall ? &*hall : nullptr);

    const long idleTicks = long(m_commandLine.idleSeconds) * 1000 / long(kFrameTimerMs);
    CSkyraidDlg dlg(&records, viewer ? &*viewer : nullptr, idleTicks);
    // Every setting of the start-up has been read: what was wrong with them, in line order.
    platform::Settings().ReleaseReports();
    dlg.DoModal();

    // The dialog has closed: end the program rather than start a message loop.
    return FALSE;
}
