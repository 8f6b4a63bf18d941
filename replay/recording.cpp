/*
 * Turns the text of a recording into a Recording and back, one event a line. ParseRecording cuts
 * the text into lines, handles the version, date and seed lines itself and hands the others to
 * ParseEvent, which fills one ReplayLine from the words of the line. FormatRecordingHeader and
 * FormatReplayLine write the same grammar, so a change to a line's shape has to be made on both
 * the reading and the writing side. Parsing stops at the first line it does not understand, with
 * the name, the line number and the reason in the error.
 */
#include "replay/recording.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "platform/user_files.h"
#include "replay/game_keys.h"

namespace {

// ParseEvent refuses a larger count; the bound also fits a 32-bit long.
constexpr long kMaxCount = 1'000'000'000;  // more frame ticks than 400 days hold

// The words are views into `line`, not copies, so the text must outlive them. Several blanks in a
// row, or blanks at either end, give no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Takes a word only when the whole of it is a number that fits the type: "12x", "+5" and an empty
// word fail, and so does "-1" for an unsigned type. `out` may already have been written when this
// returns false, as with the 12 of "12x".
template <typename Number>
bool Parse(std::string_view word, Number& out, int base = 10) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// "key VALUE key VALUE ..." after the first word(s), each key in order.
bool ParseFields(const std::vector<std::string_view>& words, std::size_t from,
                 std::initializer_list<std::string_view> keys,
                 std::vector<std::string_view>& values) {
    // The exact count refuses missing and extra words, and keeps words[i + 1] below in range. For
    // an over line, `from` is 2 with three keys, so 8 words.
    if (words.size() != from + 2 * keys.size()) return false;
    std::size_t i = from;
    for (std::string_view key : keys) {
        if (words[i] != key) return false;
        values.push_back(words[i + 1]);
        i += 2;
    }
    return true;
}

// Exactly 16 digits, as Hex pads them: a check with digits lost is refused rather than read as a
// smaller number.
bool ParseCheck(std::string_view word, std::uint64_t& check) {
    return word.size() == 16 && Parse(word, check, 16);
}

std::string Hex(std::uint64_t value) {
    // 16 digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// The events and the summaries; false with `why` for anything else.
bool ParseEvent(const std::vector<std::string_view>& w, ReplayLine& line, std::string& why) {
    // Needs at least one word; ParseRecording skips blank lines before it calls this.
    const std::string_view verb = w[0];
    if (verb == "f") {
        line.kind = ReplayLineKind::FrameTicks;
        // The size is tested first, since w[1] and w[2] exist only if it holds.
        if (w.size() == 3 && Parse(w[1], line.count) && line.count >= 1 && line.count <= kMaxCount &&
            ParseKeyLetters(w[2], line.keys)) {
            return true;
        }
        why = "expected f COUNT KEYS (COUNT from 1, KEYS '-' or letters from E, L, R, F, S)";
        return false;
    }
    if (verb == "storm") {
        line.kind = ReplayLineKind::StormTick;
        if (w.size() == 2 && Parse(w[1], line.ms)) return true;
        why = "expected storm MS";
        return false;
    }
    struct Bare {
        std::string_view verb;
        ReplayLineKind kind;
    };
    // The verbs that stand alone on their line; a word after one is an error, not ignored.
    for (const Bare bare : {Bare{"focus-lost", ReplayLineKind::FocusLost},
                            Bare{"focus-gained", ReplayLineKind::FocusGained},
                            Bare{"start", ReplayLineKind::StartCommand},
                            Bare{"paint", ReplayLineKind::Paint}}) {
        if (verb != bare.verb) continue;
        line.kind = bare.kind;
        if (w.size() == 1) return true;
        why = std::string(verb) + " takes nothing after it";
        return false;
    }
    std::vector<std::string_view> v;
    if (verb == "over") {
        line.kind = ReplayLineKind::GameOver;
        GameResult& g = line.game;
        // ParseFields looks only from the third word on, so the game number before it needs its
        // own size test.
        if (w.size() > 1 && Parse(w[1], g.number) && ParseFields(w, 2, {"score", "ticks", "check"}, v) &&
            Parse(v[0], g.score) && Parse(v[1], g.ticks) && ParseCheck(v[2], g.check)) {
            return true;
        }
        why = "expected over GAME score N ticks N check HEX";
        return false;
    }
    if (verb == "end") {
        line.kind = ReplayLineKind::End;
        RunSummary& s = line.end;
        // ParseFields puts the values in the order of the keys, so v[0] to v[6] follow this list;
        // a key added here shifts the indexes after it.
        if (ParseFields(w, 1, {"ticks", "state", "score", "lives", "magic", "sprites", "check"}, v) &&
            Parse(v[0], s.ticks) && ParseGameStateName(v[1], s.state) && Parse(v[2], s.score) &&
            Parse(v[3], s.lives) && Parse(v[4], s.magic) && Parse(v[5], s.sprites) &&
            ParseCheck(v[6], s.check)) {
            return true;
        }
        why = "expected end ticks N state S score N lives N magic N sprites N check HEX";
        return false;
    }
    why = "unknown line";
    return false;
}

}  // namespace

// On failure `recording` keeps what was read before the bad line, so it is of use only when this
// returns true.
bool ParseRecording(std::string_view text, const std::string& name, Recording& recording,
                    std::string& error) {
    recording = Recording{};
    int number = 0;
    bool haveSeed = false;
    // `number` is captured by reference, so the message names the line being read at the time, as
    // in "NAME:3: unknown line".
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            // Cut short in the middle of a line: the whole lines before it still count.
            recording.cutShort = true;
            break;
        }
        std::string_view raw = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        number++;
        // Lines that end in CR LF are read too.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (number == 1) {
            if (raw != kRecordingVersionLine) {
                return fail("not a Skyraid recording of a version this program reads (expected \"" +
                            std::string(kRecordingVersionLine) + "\")");
            }
            recording.lastLine = number;
            continue;
        }
        const std::vector<std::string_view> w = Words(raw);
        // Blank lines and # lines pass before the test for the end line, so they may still follow
        // it.
        if (w.empty() || w[0].starts_with('#')) {
            recording.lastLine = number;
            continue;
        }
        if (recording.complete) return fail("nothing may follow the end line");
        if (w[0] == "date") {
            // Only for people: the rest of the line as it is, without the blanks around it
            // (a stray carriage return kept at its end would be written back one fewer each
            // time, and the text would not read the same again).
            std::string_view date = raw.substr(raw.find("date") + 4);
            const std::size_t first = date.find_first_not_of(" \t\r");
            date = first == std::string_view::npos ? std::string_view() : date.substr(first);
            // For a date of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0: the
            // date stays empty.
            date = date.substr(0, date.find_last_not_of(" \t\r") + 1);
            recording.date = std::string(date);
        } else if (w[0] == "seed") {
            if (haveSeed) return fail("a second seed");
            if (w.size() != 2 || !Parse(w[1], recording.seed)) {
                return fail("expected seed N, N from 0 to 4294967295");
            }
            haveSeed = true;
        } else {
            if (!haveSeed) return fail("the seed must come before the first event");
            ReplayLine line;
            line.lineNumber = number;
            std::string why;
            if (!ParseEvent(w, line, why)) return fail(why);
            // Set by the end line alone; any later line that is neither blank nor a # line then
            // fails.
            recording.complete = line.kind == ReplayLineKind::End;
            recording.lines.push_back(line);
        }
        recording.lastLine = number;
    }
    // No whole line was read: the text was either empty or had no newline at all.
    if (number == 0) return fail(recording.cutShort ? "not a Skyraid recording" : "empty file");
    if (!haveSeed) return fail("no seed line");
    return true;
}

bool ReadRecording(const std::string& path, Recording& recording, std::string& error) {
    const std::optional<std::string> text = platform::ReadWholeFile(path, &error);
    if (!text) {
        // No text and no reason given is reported as a missing file.
        if (error.empty()) error = path + ": no such file";
        return false;
    }
    return ParseRecording(*text, path, recording, error);
}

std::string FormatRecordingHeader(unsigned seed, std::string_view date) {
    std::string text(kRecordingVersionLine);
    text += "\nseed " + std::to_string(seed) + "\n";
    if (!date.empty()) text += "date " + std::string(date) + "\n";
    return text;
}

// The newline at the end of each line matters: ParseRecording takes a last line without one as cut
// short and drops it.
std::string FormatReplayLine(const ReplayLine& line) {
    switch (line.kind) {
        case ReplayLineKind::FrameTicks:
            return "f " + std::to_string(line.count) + " " + KeyLetters(line.keys) + "\n";
        case ReplayLineKind::StormTick: return "storm " + std::to_string(line.ms) + "\n";
        case ReplayLineKind::FocusLost: return "focus-lost\n";
        case ReplayLineKind::FocusGained: return "focus-gained\n";
        case ReplayLineKind::StartCommand: return "start\n";
        case ReplayLineKind::Paint: return "paint\n";
        case ReplayLineKind::GameOver:
            return "over " + std::to_string(line.game.number) + " score " +
                   std::to_string(line.game.score) + " ticks " + std::to_string(line.game.ticks) +
                   " check " + Hex(line.game.check) + "\n";
        case ReplayLineKind::End: {
            const RunSummary& s = line.end;
            return "end ticks " + std::to_string(s.ticks) + " state " + GameStateName(s.state) +
                   " score " + std::to_string(s.score) + " lives " + std::to_string(s.lives) +
                   " magic " + std::to_string(s.magic) + " sprites " + std::to_string(s.sprites) +
                   " check " + Hex(s.check) + "\n";
        }
    }
    return {};
}

// The number of the first game over with this score and length, or 0 when none matches. The
// division drops the part of a second, so a game of 65,999 ms matches 65 and not 66.
int FindGameOver(const Recording& recording, int score, long seconds) {
    for (const ReplayLine& line : recording.lines) {
        if (line.kind == ReplayLineKind::GameOver && line.game.score == score &&
            line.game.ticks * long(kFrameTimerMs) / 1000 == seconds) {
            return line.game.number;
        }
    }
    return 0;
}
