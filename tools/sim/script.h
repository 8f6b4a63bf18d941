// The replay script: which keys are held from which frame tick on, and the window
// events that come just before a tick.
#pragma once

#include <string>
#include <vector>

enum class ScriptEvent { Keys, FocusLost, FocusGained, StartCommand };

// Bits of ScriptAction::keys.
enum ScriptKey : unsigned {
    kKeyEnter = 1,
    kKeyLeft = 2,
    kKeyRight = 4,
    kKeyFire = 8,
    kKeyMagic = 16,
};

struct ScriptAction {
    long tick;
    ScriptEvent event;
    unsigned keys;  // for ScriptEvent::Keys: exactly these are held
};

// Reads a script; actions come in file order, their ticks never decreasing. On failure
// `error` names the line: "FILE:LINE: what is wrong".
bool ReadScript(const std::string& path, std::vector<ScriptAction>& actions, std::string& error);
// The same, from text (`name` is used in messages).
bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptAction>& actions, std::string& error);
