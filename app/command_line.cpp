#include "app/command_line.h"

#include <charconv>
#include <cstdio>

#include "app/hall/hall_protocol.h"
#include "platform/view.h"

#ifndef SKYRAID_VERSION
#define SKYRAID_VERSION "unknown"
#endif

namespace {

using Apply = bool (*)(CommandLine&, std::string_view value);

constexpr int kLongestIdleSeconds = 3600;

// The whole of `text` as a whole number.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

struct OptionSpec {
    const char* name;
    std::optional<platform::Feature> needs;  // what the backend must do for it to work
    const char* argument;  // null for a flag
    const char* help;
    const char* wants;     // what a bad value should have been
    Apply apply;
};

constexpr OptionSpec kOptions[] = {
    {"--scale", platform::Feature::Scale, "N|fit",
     "N times the size (1 to 16), or fit: as large as the window allows\n"
     "                 (default: the largest whole factor that fits the screen)",
     "a whole number from 1 to 16, fit or auto",
     [](CommandLine& o, std::string_view v) {
         o.scale = ParseScale(v);
         return o.scale.has_value();
     }},
    {"--fullscreen", platform::Feature::Fullscreen, nullptr, "start over the whole screen", nullptr,
     [](CommandLine& o, std::string_view) {
         o.fullscreen = true;
         return true;
     }},
    {"--windowed", platform::Feature::Fullscreen, nullptr, "start in a window", nullptr,
     [](CommandLine& o, std::string_view) {
         o.fullscreen = false;
         return true;
     }},
    {"--language", std::nullopt, "L",
     "the language of the menus and texts: zh (Chinese), en (English) or auto\n"
     "                 (default: Chinese for a Chinese locale, English otherwise)",
     "zh, en or auto",
     [](CommandLine& o, std::string_view v) {
         o.language = ParseLanguage(v);
         return o.language.has_value();
     }},
    {"--replay", std::nullopt, "FILE", "watch a recording: Space plays it four times as fast, Esc ends",
     "a recording's file name",
     [](CommandLine& o, std::string_view v) {
         o.replayPath = std::string(v);
         return !v.empty();
     }},
    {"--game", std::nullopt, "N", "with --replay: start at the recording's game N, the games before it played unseen",
     "a game number from 1",
     [](CommandLine& o, std::string_view v) {
         o.replayGame = WholeNumber(v).value_or(0);
         return o.replayGame >= 1;
     }},
    {"--hall-of-fame", platform::Feature::Network, "URL",
     "send each game's recording and your name to the hall of fame at URL (an http:// or https:// "
     "address; default: the settings' hall_of_fame, none when unset)",
     "an http:// or https:// address",
     [](CommandLine& o, std::string_view v) {
         o.hallOfFame = std::string(v);
         return HallAddress(v).has_value();
     }},
    {"--player", platform::Feature::Network, "NAME",
     "with the hall of fame: register as NAME when no name is registered yet (default: the "
     "settings' player, else the game asks)",
     "a name",
     [](CommandLine& o, std::string_view v) {
         o.player = std::string(v);
         return !v.empty();
     }},
    {"--idle", std::nullopt, "SECONDS",
     "for tests: open on the title screen as it is after SECONDS (up to 3600) left alone, its "
     "frame ticks played at once, unseen",
     "a whole number of seconds from 0 to 3600",
     [](CommandLine& o, std::string_view v) {
         const std::optional<int> seconds = WholeNumber(v);
         o.idleSeconds = seconds.value_or(0);
         return seconds && *seconds >= 0 && *seconds <= kLongestIdleSeconds;
     }},
};

}  // namespace

std::optional<ScaleChoice> ParseScale(std::string_view text) {
    if (text == "auto") return ScaleChoice{0, false};
    if (text == "fit") return ScaleChoice{0, true};
    const std::optional<int> factor = WholeNumber(text);
    if (!factor || *factor < 1 || *factor > platform::kLargestScale) return std::nullopt;
    return ScaleChoice{*factor, false};
}

std::optional<platform::Language> ParseLanguage(std::string_view text) {
    if (text == "auto") return platform::Language::Neutral;
    if (text == "zh") return platform::Language::Chinese;
    if (text == "en") return platform::Language::English;
    return std::nullopt;
}

std::string ScaleText(ScaleChoice scale) {
    if (scale.fit) return "fit";
    return scale.factor > 0 ? std::to_string(scale.factor) : "auto";
}

namespace {

constexpr std::size_t kUsageColumns = 79;
// Where an option's help begins: "  --scale N|fit  N times...".
constexpr std::size_t kHelpColumn = 17;

// The lines of `text` cut at a space to at most kUsageColumns; an option's help goes on
// under its own column.
std::string Wrapped(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        std::string line = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        start = newline == std::string::npos ? text.size() : newline + 1;
        const std::size_t indent = line.starts_with("  -") ? kHelpColumn : line.find_first_not_of(' ');
        while (line.size() > kUsageColumns) {
            const std::size_t cut = line.rfind(' ', kUsageColumns);
            if (cut == std::string::npos || cut <= indent) break;  // one word too long: left whole
            out += line.substr(0, cut) + "\n";
            line = std::string(indent, ' ') + line.substr(line.find_first_not_of(' ', cut));
        }
        out += line + "\n";
    }
    return out;
}

std::string OptionLine(const std::string& head, const std::string& help) {
    char text[512];
    std::snprintf(text, sizeof text, "  %-14s %s\n", head.c_str(), help.c_str());
    return text;
}

}  // namespace

void PrintUsage(platform::FeatureSet features, const std::string& settingsFolder) {
    using platform::Feature;
    std::string usage = "Usage: skyraid [options]\nA small 2-D arcade shooter.";
    if (features.Has(Feature::Scale) || features.Has(Feature::Fullscreen)) {
        usage += " The settings below are remembered from the last run (settings.ini in " + settingsFolder +
                 "); an option wins for this run only.";
    }
    usage += "\n\n";
    for (const OptionSpec& option : kOptions) {
        if (option.needs && !features.Has(*option.needs)) continue;
        std::string head = option.name;
        if (option.argument) head = head + " " + option.argument;
        std::string help = option.help;
        // "N|fit" without fit: a build that only scales by whole factors.
        if (option.needs == Feature::Scale && !features.Has(Feature::Fit)) {
            head = std::string(option.name) + " N";
            help = "N times the size (1 to 16)\n"
                   "                 (default: the largest whole factor that fits the screen)";
        }
        usage += OptionLine(head, help);
    }
    usage += OptionLine("--help", "this text");
    usage += OptionLine("--version", "the version");
    usage += OptionLine("--features", "what this build can do, on one line");
    std::string keys;
    if (features.Has(Feature::Scale)) keys += "Ctrl+Plus and Ctrl+Minus scale the picture up and down";
    if (features.Has(Feature::Fullscreen)) {
        keys += keys.empty() ? "F11 or Alt+Enter toggles fullscreen" : ", F11 or Alt+Enter toggles fullscreen";
    }
    usage += "\n";
    if (!keys.empty()) usage += "In the window: " + keys + ".\n";
    if (features.Has(Feature::Gamepad)) usage += "Gamepads work too, plugged in before or during a game.\n";
    usage += "Exit status 2 for a bad command line.\n";
    std::fputs(Wrapped(usage).c_str(), stdout);
}

void PrintVersion() { std::printf("Skyraid %s\n", SKYRAID_VERSION); }

void PrintFeatures(platform::FeatureSet features) { std::printf("%s\n", features.Names().c_str()); }

CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error,
                                   platform::FeatureSet features, bool skipBad) {
    // What is wrong with an option: the error, or with `skipBad` one more option skipped
    // (and true: go on with the next).
    const auto refuse = [&](std::string why, std::string_view name, std::string_view value, bool unknown) {
        if (!skipBad) {
            error = std::move(why);
            return false;
        }
        std::string text(name.starts_with("--") ? name.substr(2) : name);
        if (!value.empty()) text.append("=").append(value);
        options.skipped.push_back({std::string(name), std::move(text), unknown, std::move(why)});
        return true;
    };
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return CommandLineResult::Help;
        if (arg == "--version") return CommandLineResult::Version;
        if (arg == "--features") return CommandLineResult::Features;
        std::string_view name = arg;
        std::string_view value;
        bool hasValue = false;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        const OptionSpec* match = nullptr;
        for (const OptionSpec& option : kOptions) {
            if (name == option.name) match = &option;
        }
        if (!match) {
            // Skipping, an unknown option takes the word after it for its value, if it can.
            if (skipBad && !hasValue && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                value = argv[++i];
            }
            if (refuse((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + std::string(arg) +
                           " (see --help)",
                       name, value, true)) {
                continue;
            }
            return CommandLineResult::Error;
        }
        if (match->needs && !features.Has(*match->needs)) {
            if (refuse(std::string(match->name) + " is not available in this build (see --features)", name, value,
                       false)) {
                continue;
            }
            return CommandLineResult::Error;
        }
        if (match->argument && !hasValue) {
            // Skipping, an option cannot take the next one for its value.
            if (i + 1 >= argc || (skipBad && std::string_view(argv[i + 1]).starts_with("--"))) {
                if (refuse(std::string(match->name) + " wants " + match->wants, name, value, false)) continue;
                return CommandLineResult::Error;
            }
            value = argv[++i];
        } else if (!match->argument && hasValue) {
            if (refuse(std::string(match->name) + " takes no value", name, value, false)) continue;
            return CommandLineResult::Error;
        }
        if (!match->apply(options, value)) {
            if (refuse(std::string(match->name) + " wants " + match->wants + ", not '" + std::string(value) + "'",
                       name, value, false)) {
                continue;
            }
            return CommandLineResult::Error;
        }
        if (options.scale && options.scale->fit && !features.Has(platform::Feature::Fit)) {
            options.scale.reset();
            if (refuse("--scale fit is not available in this build (see --features)", name, value, false)) continue;
            return CommandLineResult::Error;
        }
    }
    return CommandLineResult::Run;
}
