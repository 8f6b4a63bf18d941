// The sources' own files, read by the tests that hold the program's texts and resources
// against them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The whole of the file at `relative` in the source tree ("" when there is none).
inline std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(SKYRAID_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
