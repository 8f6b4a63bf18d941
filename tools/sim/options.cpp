/*
 * Turns the command line into a SimOptions, and prints the help text from the same table of
 * options. ParseCommandLine looks each argument up in kOptions and calls the entry's apply
 * function, which stores the value or sets the error text. Checks that involve several options
 * wait until every argument has been read, so their order on the command line doesn't matter.
 * PrintUsage walks the table too, so a new entry there is both parsed and listed.
 */
#include "options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// Succeeds only if the whole text is one number that fits the type of `out`: "12" passes, while
// "12x", " 12", "+12" and "" fail. After a failure `out` may still have changed ("12x" leaves 12
// in it), so callers must go by the result.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}

using Apply = bool (*)(SimOptions&, std::string_view value, std::string& error);

// `name` keeps its leading dashes, since it is compared whole with what was typed. `apply` must
// fill in the error text whenever it returns false, because the parser passes that on as it
// stands.
struct OptionSpec {
    const char* name;
    const char* argument;  // null for a flag
    const char* help;
    Apply apply;
};

constexpr OptionSpec kOptions[] = {
    {"--seed", "N", "seed of the random generator, in place of the tick count (default 1)",
     [](SimOptions& o, std::string_view v, std::string& e) {
         // The value alone can't tell an explicit --seed 1 from the default, and --replay has to
         // refuse the former.
         o.seedGiven = true;
         if (ParseNumber(v, o.seed)) return true;
         e = "--seed wants a number from 0 to 4294967295";
         return false;
     }},
    {"--ticks", "N", "frame ticks to run, 40 ms apart (default 250)",
     [](SimOptions& o, std::string_view v, std::string& e) {
         o.ticksGiven = true;
         // A negative count parses as a number, so it needs this check of its own: "--ticks -5"
         // fails here.
         if (ParseNumber(v, o.ticks) && o.ticks >= 0) return true;
         e = "--ticks wants a number of 0 or more";
         return false;
     }},
    {"--input", "FILE", "replay script of keys and window events",
     [](SimOptions& o, std::string_view v, std::string&) {
         o.inputPath = v;
         return true;
     }},
    {"--replay", "FILE", "play a recording of a run (its seed, keys and events) instead",
     [](SimOptions& o, std::string_view v, std::string&) {
         o.replayPath = v;
         return true;
     }},
    {"--verify", nullptr, "with --replay: status 0 only if every game over and the end match",
     [](SimOptions& o, std::string_view, std::string&) {
         o.verify = true;
         return true;
     }},
    {"--record", "FILE", "write a recording of the run, as the game does",
     [](SimOptions& o, std::string_view v, std::string&) {
         o.recordPath = v;
         return true;
     }},
    {"--dump", nullptr, "print the state after every tick, and every sound request",
     [](SimOptions& o, std::string_view, std::string&) {
         o.dump = true;
         return true;
     }},
    {"--shot", "TICK:FILE", "save the frame drawn by that tick as a PNG (may repeat)",
     [](SimOptions& o, std::string_view v, std::string& e) {
         // The first colon splits the value, so the path may contain more of them:
         // "120:out/a:b.png" gives tick 120 and path "out/a:b.png". An empty path, as in "120:",
         // is refused.
         const auto colon = v.find(':');
         Shot shot;
         if (colon == std::string_view::npos || !ParseNumber(v.substr(0, colon), shot.tick) ||
             shot.tick < 0 || colon + 1 == v.size()) {
             e = "--shot wants TICK:FILE.png";
             return false;
         }
         shot.path = v.substr(colon + 1);
         // Added to the list, so repeats add up; for the other options that take a value the last
         // one given wins. Whether the tick is within the run can't be checked yet, as --ticks may
         // still follow.
         o.shots.push_back(shot);
         return true;
     }},
    {"--naive-collisions", nullptr, "test every sprite against every other (the reference)",
     [](SimOptions& o, std::string_view, std::string&) {
         o.allPairsCollisions = true;
         return true;
     }},
    {"--unseen", nullptr, "draw nothing, as the hall of fame verifies a run (no --shot)",
     [](SimOptions& o, std::string_view, std::string&) {
         o.unseen = true;
         return true;
     }},
    {"--quiet", nullptr, "print only the final summary line",
     [](SimOptions& o, std::string_view, std::string&) {
         o.quiet = true;
         return true;
     }},
};

}  // namespace

void PrintUsage() {
    std::printf(
        "Usage: skyraid-sim [options]\n"
        "Runs the game with no window and no sound on a virtual clock: the window opens at\n"
        "0 ms, frame tick k falls at 40k ms, a magic storm ticks every 500 ms after it\n"
        "started (after the frame tick when both fall due at once).\n\n");
    for (const OptionSpec& option : kOptions) {
        std::string head = option.name;
        if (option.argument) head = head + " " + option.argument;
        std::printf("  %-18s %s\n", head.c_str(), option.help);
    }
    // --help has no table entry because the parser handles it before the lookup, so its line is
    // printed by hand.
    std::printf("  %-18s %s\n", "--help", "this text");
    std::printf(
        "\nReplay script, one change a line ('#' begins a comment):\n"
        "  TICK KEYS            keys held from that frame tick on: '-' for none, or letters\n"
        "                       E (Enter), L (Left), R (Right), F (Space, fire), S (S)\n"
        "  TICK focus-lost      the window loses the keyboard focus just before that tick\n"
        "  TICK focus-gained    ... and gets it back\n"
        "  TICK start-command   the game menu's Start, if it is enabled then\n"
        "\nA recording (--replay, --record) is described in docs/replay-format.md; with\n"
        "--replay, storm lines give the time the recording gives.\n"
        "\nDump lines:\n"
        "  tick T state STATE score N lives N magic N fire N sprites N\n"
        "    IMAGE LEFT TOP VX VY FRAME DYING      one per sprite, in list order\n"
        "  storm MS magic N\n"
        "  sound \"FILE\"  /  mci \"COMMAND\"\n"
        "The last line is always: ticks N state STATE score N lives N magic N sprites N\n"
        "Exit status 2 for a bad command line, script or recording, 1 if a shot or the\n"
        "recording cannot be written or a recording does not verify.\n");
}

ParseResult ParseCommandLine(int argc, char** argv, SimOptions& options, std::string& error) {
    for (int i = 1; i < argc; i++) {
        std::string_view arg = argv[i];
        // Ends the parsing at once: later arguments aren't looked at, but an error in an earlier
        // one has already been returned.
        if (arg == "--help" || arg == "-h") return ParseResult::Help;
        std::string_view name = arg;
        std::string_view value;
        bool hasValue = false;
        // Splits "--name=value" at the first '=', so "--input=a=b" gives the value "a=b".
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
            error = "unknown option " + std::string(arg) + " (see --help)";
            return ParseResult::Error;
        }
        // `hasValue` rather than an empty `value` decides this: "--seed=" doesn't take the next
        // argument but goes to `apply` with an empty text, which ParseNumber refuses. Without '='
        // the next argument is the value whatever it looks like, even if it starts with dashes.
        if (match->argument && !hasValue) {
            if (i + 1 >= argc) {
                error = std::string(match->name) + " wants " + match->argument;
                return ParseResult::Error;
            }
            value = argv[++i];
        } else if (!match->argument && hasValue) {
            error = std::string(match->name) + " takes no value";
            return ParseResult::Error;
        }
        if (!match->apply(options, value, error)) return ParseResult::Error;
    }
    if (options.unseen && !options.shots.empty()) {
        error = "--shot has nothing to save with --unseen";
        return ParseResult::Error;
    }
    if (!options.replayPath.empty()) {
        // The recording brings its own seed, keys, events and length.
        if (options.seedGiven || options.ticksGiven || !options.inputPath.empty() ||
            !options.recordPath.empty()) {
            error = "--replay goes with none of --seed, --ticks, --input, --record";
            return ParseResult::Error;
        }
        // Returns before the check of shots against options.ticks, which holds just the default
        // here and not the recording's length.
        return ParseResult::Run;
    }
    if (options.verify) {
        error = "--verify goes with --replay";
        return ParseResult::Error;
    }
    for (const Shot& shot : options.shots) {
        // The last tick itself is allowed: with the default of 250, "--shot 250:a.png" passes and
        // "--shot 251:a.png" is an error.
        if (shot.tick > options.ticks) {
            error = "--shot " + std::to_string(shot.tick) + " lies beyond the last tick " +
                    std::to_string(options.ticks);
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}
