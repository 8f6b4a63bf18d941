// skyraid-shot-check: answers one question about a screenshot (or a recording of the
// sound output) with one number, for the window tests' shell scripts.
//
//   [-o X,Y] picture SHOT.ppm ID X Y [FRAMES FRAME]   share of the picture's pixels seen there
//   [-o X,Y] find SHOT.ppm ID FRAMES X Y W H         placements of any frame inside the area
//   [-o X,Y] rightmost SHOT.ppm ID FRAMES X Y W H    the largest x of such a placement (-1: none)
//   [-o X,Y] text SHOT.ppm TEXT RRGGBB X Y W H       best share of the text's ink found there
//   [-o X,Y] count SHOT.ppm RRGGBB TOLERANCE X Y W H pixels of about that colour
//   [-o X,Y] diff A.ppm B.ppm X Y W H                pixels that differ
//   shrink SHOT.ppm FACTOR X Y W H OUT.ppm           FACTOR x FACTOR blocks of the area that
//                                                    are not one colour; OUT.ppm gets the
//                                                    area shrunk back, a pixel per block
//   audio RAW.s16 THRESHOLD                          samples at least that loud
//
// The pictures are the program's own resources, in the locale's language as the program
// picks them (the title picture has one a language), drawn with magenta left out; texts are
// drawn in the program's font. Coordinates are those of the play field: -o gives the
// field's top-left corner in the shot (below the menu bar).
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/language.h"
#include "platform/resources.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

int g_originX = 0;
int g_originY = 0;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "skyraid-shot-check: %s\n", why.c_str());
    std::exit(2);
}

// A binary PPM (P6, 8 bits), as ImageMagick writes it.
Image ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    auto word = [&in]() {
        std::string w;
        char c;
        while (in.get(c)) {
            if (c == '#') {
                std::string skip;
                std::getline(in, skip);
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                if (!w.empty()) break;
            } else {
                w += c;
            }
        }
        return w;
    };
    if (word() != "P6") Fail(path + " is not a binary PPM");
    Image image;
    image.width = std::atoi(word().c_str());
    image.height = std::atoi(word().c_str());
    if (std::atoi(word().c_str()) != 255 || image.width <= 0 || image.height <= 0) Fail(path + ": unsupported PPM");
    std::vector<unsigned char> rgb(std::size_t(image.width) * std::size_t(image.height) * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) Fail(path + " is cut short");
    image.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < image.pixels.size(); i++) {
        image.pixels[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
    return image;
}

void WritePpm(const std::string& path, const Image& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const COLORREF c : image.pixels) {
        const char rgb[3] = {char(GetRValue(c)), char(GetGValue(c)), char(GetBValue(c))};
        out.write(rgb, 3);
    }
    if (!out) Fail("cannot write " + path);
}

// Picture `id` as an image, with magenta for the pixels left out.
Image LoadPicture(unsigned id) {
    HANDLE bitmap = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0);
    if (!bitmap) Fail("no picture " + std::to_string(id));
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    Image image;
    image.width = bm.bmWidth;
    image.height = bm.bmHeight;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) image.pixels.push_back(GetPixel(hdc, x, y));
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(bitmap);
    return image;
}

constexpr COLORREF kKey = RGB(255, 0, 255);

struct Ink {
    int x, y;
    COLORREF color;
};

// The pixels of frame `frame` of `frames` that are drawn (not magenta).
std::vector<Ink> InkOf(const Image& picture, int frames, int frame, int* width, int* height) {
    const int h = picture.height / frames;
    std::vector<Ink> ink;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < picture.width; x++) {
            const COLORREF c = picture.At(x, frame * h + y);
            if (c != kKey) ink.push_back({x, y, c});
        }
    *width = picture.width;
    *height = h;
    return ink;
}

// Text in the program's font and the given colour, as ink.
std::vector<Ink> TextInk(const std::string& utf8, COLORREF color, int* width, int* height) {
    std::string gbk(utf8.size() * 2 + 4, '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = gbk.data();
    size_t outLeft = gbk.size();
    if (cd == iconv_t(-1) || iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1)) Fail("cannot convert " + utf8);
    iconv_close(cd);
    gbk.resize(gbk.size() - outLeft);

    *width = int(gbk.size()) * 8 + 8;
    *height = 16;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, *width, *height);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    HBRUSH key = CreateSolidBrush(kKey);
    RECT all{0, 0, *width, *height};
    FillRect(hdc, &all, key);
    DeleteObject(key);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    GbkTextOut(hdc, 0, 0, gbk.data(), int(gbk.size()));
    std::vector<Ink> ink;
    for (int y = 0; y < *height; y++)
        for (int x = 0; x < *width; x++)
            if (GetPixel(hdc, x, y) == color) ink.push_back({x, y, color});
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    if (ink.empty()) Fail("the font draws nothing for " + utf8);
    return ink;
}

// The share of `ink` found at (x, y) of the shot; gives up early below `least`.
double MatchAt(const Image& shot, const std::vector<Ink>& ink, int x, int y, double least) {
    const std::size_t allowedMisses = std::size_t(double(ink.size()) * (1.0 - least));
    std::size_t misses = 0;
    // A spread of pixels first: most places fail within a few of them.
    const std::size_t step = std::max<std::size_t>(ink.size() / 16, 1);
    for (std::size_t start = 0; start < step; start++) {
        for (std::size_t i = start; i < ink.size(); i += step) {
            const Ink& p = ink[i];
            if (shot.At(g_originX + x + p.x, g_originY + y + p.y) != p.color && ++misses > allowedMisses) {
                return 0.0;
            }
        }
    }
    return 1.0 - double(misses) / double(ink.size());
}

COLORREF ParseColor(const std::string& hex) {
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
}

int Arg(char** argv, int i) { return std::atoi(argv[i]); }

}  // namespace

int main(int argc, char** argv) {
    platform::SetUiLanguage(platform::Language::Neutral);
    int a = 1;
    if (argc > 2 && std::string(argv[1]) == "-o") {
        if (std::sscanf(argv[2], "%d,%d", &g_originX, &g_originY) != 2) Fail("-o wants X,Y");
        a = 3;
    }
    if (argc - a < 2) Fail("see the comment at the top of shot_check.cpp for the commands");
    const std::string command = argv[a];
    const int n = argc - a - 1;  // arguments after the command
    char** v = argv + a + 1;

    if (command == "picture" && (n == 4 || n == 6)) {
        const Image shot = ReadPpm(v[0]);
        int w, h;
        const auto ink = InkOf(LoadPicture(unsigned(Arg(v, 1))), n == 6 ? Arg(v, 4) : 1, n == 6 ? Arg(v, 5) : 0, &w, &h);
        std::printf("%.3f\n", MatchAt(shot, ink, Arg(v, 2), Arg(v, 3), 0.0));
    } else if ((command == "find" || command == "rightmost") && n == 7) {
        const Image shot = ReadPpm(v[0]);
        const Image picture = LoadPicture(unsigned(Arg(v, 1)));
        const int frames = Arg(v, 2);
        int found = 0, rightmost = -1;
        for (int f = 0; f < frames; f++) {
            int w, h;
            const auto ink = InkOf(picture, frames, f, &w, &h);
            for (int y = Arg(v, 4); y + h <= Arg(v, 4) + Arg(v, 6); y++)
                for (int x = Arg(v, 3); x + w <= Arg(v, 3) + Arg(v, 5); x++)
                    if (MatchAt(shot, ink, x, y, 0.9) >= 0.9) {
                        found++;
                        rightmost = std::max(rightmost, x);
                    }
        }
        std::printf("%d\n", command == "find" ? found : rightmost);
    } else if (command == "text" && n == 7) {
        const Image shot = ReadPpm(v[0]);
        int w, h;
        const auto ink = TextInk(v[1], ParseColor(v[2]), &w, &h);
        double best = 0.0;
        for (int y = Arg(v, 4); y < Arg(v, 4) + Arg(v, 6); y++)
            for (int x = Arg(v, 3); x < Arg(v, 3) + Arg(v, 5); x++)
                best = std::max(best, MatchAt(shot, ink, x, y, std::max(best, 0.5)));
        std::printf("%.3f\n", best);
    } else if (command == "count" && n == 7) {
        const Image shot = ReadPpm(v[0]);
        const COLORREF c = ParseColor(v[1]);
        const int tolerance = Arg(v, 2);
        int count = 0;
        for (int y = Arg(v, 4); y < Arg(v, 4) + Arg(v, 6); y++)
            for (int x = Arg(v, 3); x < Arg(v, 3) + Arg(v, 5); x++) {
                const COLORREF p = shot.At(g_originX + x, g_originY + y);
                if (p == CLR_INVALID) continue;
                count += std::abs(GetRValue(p) - GetRValue(c)) <= tolerance &&
                         std::abs(GetGValue(p) - GetGValue(c)) <= tolerance &&
                         std::abs(GetBValue(p) - GetBValue(c)) <= tolerance;
            }
        std::printf("%d\n", count);
    } else if (command == "diff" && n == 6) {
        const Image first = ReadPpm(v[0]);
        const Image second = ReadPpm(v[1]);
        int count = 0;
        for (int y = Arg(v, 3); y < Arg(v, 3) + Arg(v, 5); y++)
            for (int x = Arg(v, 2); x < Arg(v, 2) + Arg(v, 4); x++) {
                count += first.At(g_originX + x, g_originY + y) != second.At(g_originX + x, g_originY + y);
            }
        std::printf("%d\n", count);
    } else if (command == "shrink" && n == 7) {
        const Image shot = ReadPpm(v[0]);
        const int factor = std::max(1, Arg(v, 1));
        Image small;
        small.width = Arg(v, 4) / factor;
        small.height = Arg(v, 5) / factor;
        int mixed = 0;
        for (int by = 0; by < small.height; by++)
            for (int bx = 0; bx < small.width; bx++) {
                const int x0 = Arg(v, 2) + bx * factor;
                const int y0 = Arg(v, 3) + by * factor;
                const COLORREF first = shot.At(x0, y0);
                bool same = first != CLR_INVALID;
                for (int y = 0; y < factor && same; y++)
                    for (int x = 0; x < factor && same; x++) same = shot.At(x0 + x, y0 + y) == first;
                mixed += !same;
                small.pixels.push_back(first);
            }
        WritePpm(v[6], small);
        std::printf("%d\n", mixed);
    } else if (command == "audio" && n == 2) {
        std::ifstream in(v[0], std::ios::binary);
        const int threshold = Arg(v, 1);
        long long loud = 0;
        std::int16_t sample;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) loud += std::abs(int(sample)) >= threshold;
        std::printf("%lld\n", loud);
    } else {
        Fail("unknown command or wrong number of arguments: " + command);
    }
    return 0;
}
