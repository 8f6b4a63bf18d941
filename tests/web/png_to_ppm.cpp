// skyraid-png-to-ppm IN.png OUT.ppm: a PNG (the browser's screenshot, the simulator's
// frame) as the binary PPM that skyraid-shot-check reads, with the tests' one PNG reader.
#include <cstdio>
#include <fstream>
#include <string>

#include "../replay/png_reader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.ppm\n", argv[0]);
        return 2;
    }
    Pixels pixels;
    std::string error;
    if (!ReadPng(argv[1], pixels, error)) {
        std::fprintf(stderr, "skyraid-png-to-ppm: %s\n", error.c_str());
        return 1;
    }
    std::string bytes = "P6\n" + std::to_string(pixels.width) + " " + std::to_string(pixels.height) + "\n255\n";
    bytes.reserve(bytes.size() + pixels.colors.size() * 3);
    for (const COLORREF color : pixels.colors) {
        bytes += char(GetRValue(color));
        bytes += char(GetGValue(color));
        bytes += char(GetBValue(color));
    }
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(bytes.data(), std::streamsize(bytes.size()))) {
        std::fprintf(stderr, "skyraid-png-to-ppm: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
