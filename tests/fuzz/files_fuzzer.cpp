// The readers of recordings and of the score table under libFuzzer: any bytes are read
// without a crash, and what is read writes back to text that reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/high_scores.h"
#include "replay/recording.h"

namespace {

std::string Rewrite(const Recording& r) {
    std::string text = FormatRecordingHeader(r.seed, r.date);
    for (const ReplayLine& line : r.lines) text += FormatReplayLine(line);
    return text;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    Recording recording;
    if (ParseRecording(text, "fuzz", recording, error)) {
        const std::string once = Rewrite(recording);
        Recording again;
        Require(ParseRecording(once, "again", again, error));
        Require(Rewrite(again) == once);
    } else {
        Require(!error.empty());
    }

    std::vector<HighScore> table;
    if (ParseHighScores(text, table, error)) {
        Require(table.size() <= kHighScoreCount);
        const std::string once = FormatHighScores(table);
        std::vector<HighScore> again;
        Require(ParseHighScores(once, again, error));
        Require(FormatHighScores(again) == once);
    }
    return 0;
}
