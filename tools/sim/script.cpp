#include "script.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool ParseKeys(std::string_view word, unsigned& keys) {
    keys = 0;
    if (word == "-") return true;
    for (char c : word) {
        switch (c) {
            case 'E': keys |= kKeyEnter; break;
            case 'L': keys |= kKeyLeft; break;
            case 'R': keys |= kKeyRight; break;
            case 'F': keys |= kKeyFire; break;
            case 'S': keys |= kKeyMagic; break;
            default: return false;
        }
    }
    return !word.empty();
}

bool ParseLine(std::string_view line, ScriptAction& action, std::string& why) {
    const auto space = line.find_first_of(" \t");
    if (space == std::string_view::npos) {
        why = "expected TICK and KEYS or an event";
        return false;
    }
    const std::string_view tick = line.substr(0, space);
    const std::string_view word = Trim(line.substr(space));
    auto [end, ec] = std::from_chars(tick.data(), tick.data() + tick.size(), action.tick);
    if (ec != std::errc() || end != tick.data() + tick.size() || action.tick < 1) {
        why = "the tick must be a number from 1 on";
        return false;
    }
    if (word.find_first_of(" \t") != std::string_view::npos) {
        why = "one change a line";
        return false;
    }
    action.keys = 0;
    if (word == "focus-lost") {
        action.event = ScriptEvent::FocusLost;
    } else if (word == "focus-gained") {
        action.event = ScriptEvent::FocusGained;
    } else if (word == "start-command") {
        action.event = ScriptEvent::StartCommand;
    } else if (ParseKeys(word, action.keys)) {
        action.event = ScriptEvent::Keys;
    } else {
        why = "keys are '-' or letters from E, L, R, F, S";
        return false;
    }
    return true;
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptAction>& actions, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    long lastTick = 0;
    while (std::getline(in, raw)) {
        lineNumber++;
        std::string_view line = raw;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) continue;
        ScriptAction action{};
        std::string why;
        if (ParseLine(line, action, why)) {
            if (action.tick < lastTick) why = "ticks must not go backwards";
        }
        if (!why.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why + ": " + std::string(line);
            return false;
        }
        lastTick = action.tick;
        actions.push_back(action);
    }
    return true;
}

bool ReadScript(const std::string& path, std::vector<ScriptAction>& actions, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(text.str(), path, actions, error);
}
