#include "sim_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ScratchPath(const std::string& name) {
    static int counter = 0;
    return testing::TempDir() + "skyraid-" + std::to_string(getpid()) + "-" +
           std::to_string(++counter) + "-" + name;
}

SimResult RunSim(const std::string& args, const std::string& script) {
    std::string command = std::string("'") + SKYRAID_SIM + "' " + args;
    if (!script.empty()) {
        const std::string path = ScratchPath("script.txt");
        std::ofstream(path, std::ios::binary) << script;
        command += " --input '" + path + "'";
    }
    const std::string errPath = ScratchPath("stderr.txt");
    command += " 2>'" + errPath + "'";
    SimResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadAll(errPath);
    return result;
}

std::vector<SpriteLine> TickLine::Of(int image) const {
    std::vector<SpriteLine> out;
    for (const SpriteLine& s : sprites) {
        if (s.image == image) out.push_back(s);
    }
    return out;
}

Dump ParseDump(const std::string& out) {
    Dump dump;
    std::vector<std::string> sounds;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (line.starts_with("  ")) {
            SpriteLine s{};
            int dying = 0;
            std::istringstream fields(line);
            fields >> s.image >> s.left >> s.top >> s.vx >> s.vy >> s.frame >> dying;
            s.dying = dying != 0;
            if (!fields || dump.ticks.empty()) ADD_FAILURE() << "bad sprite line: " << line;
            if (!dump.ticks.empty()) dump.ticks.back().sprites.push_back(s);
        } else if (word == "tick") {
            TickLine t;
            std::string k[6];
            std::size_t count = 0;
            words >> t.tick >> k[0] >> t.state >> k[1] >> t.score >> k[2] >> t.lives >> k[3] >>
                t.magic >> k[4] >> t.fire >> k[5] >> count;
            if (!words || t.tick != long(dump.ticks.size()) + 1) ADD_FAILURE() << "bad tick line: " << line;
            t.sounds = std::move(sounds);
            sounds.clear();
            dump.ticks.push_back(std::move(t));
        } else if (word == "storm") {
            StormLine s{};
            std::string magic;
            words >> s.ms >> magic >> s.magic;
            if (!words) ADD_FAILURE() << "bad storm line: " << line;
            s.afterTick = long(dump.ticks.size());
            dump.storms.push_back(s);
        } else if (word == "sound" || word == "mci") {
            sounds.push_back(line);
        } else if (word == "ticks") {
            dump.summary = line;
        } else {
            ADD_FAILURE() << "unknown dump line: " << line;
        }
    }
    dump.leftoverSounds = std::move(sounds);
    return dump;
}
