// Checks the generated game assets as the game and the platform will read them:
// picture sizes and colour keys, the icon's alpha, the effects' format and length,
// and the music's structure and playing time. The files are parsed here by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& relative)
{
    std::ifstream in(std::string(SKYRAID_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t Le(const Bytes& b, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

std::uint32_t Be(const Bytes& b, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

// ---------------------------------------------------------------- pictures

struct Rgb {
    int r, g, b;
};

// A 24-bit BI_RGB bottom-up BMP; rows are read back top-down.
struct Bmp {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Bmp ParseBmp24(const Bytes& b)
{
    Bmp bmp;
    EXPECT_EQ(Le(b, 0, 2), 0x4D42u) << "no BM signature";
    EXPECT_EQ(Le(b, 14, 4), 40u) << "not a BITMAPINFOHEADER";
    EXPECT_EQ(Le(b, 26, 2), 1u) << "planes";
    EXPECT_EQ(Le(b, 28, 2), 24u) << "bits per pixel";
    EXPECT_EQ(Le(b, 30, 4), 0u) << "not BI_RGB";
    const auto offset = Le(b, 10, 4);
    bmp.width = static_cast<std::int32_t>(Le(b, 18, 4));
    bmp.height = static_cast<std::int32_t>(Le(b, 22, 4));
    EXPECT_GT(bmp.height, 0) << "not bottom-up";
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) * 3 + 3) & ~std::size_t{3};
    EXPECT_EQ(b.size(), offset + stride * bmp.height) << "pixel data size";
    if (b.size() < offset + stride * bmp.height) return bmp;
    for (int y = 0; y < bmp.height; ++y) {
        const std::size_t row = offset + stride * (bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            const std::size_t p = row + 3 * static_cast<std::size_t>(x);
            bmp.pixels.push_back({b[p + 2], b[p + 1], b[p]});
        }
    }
    return bmp;
}

bool IsKey(Rgb c) { return c.r == 255 && c.g == 0 && c.b == 255; }
bool IsNearKey(Rgb c) { return !IsKey(c) && c.r >= 200 && c.g <= 60 && c.b >= 200; }

struct Picture {
    const char* file;
    int width, height, frames;
    bool keyed;
};

const Picture kPictures[] = {
    {"129-alien-b.bmp", 32, 272, 8, true},
    {"130-b-missile.bmp", 5, 16, 1, true},
    {"131-player.bmp", 37, 18, 1, true},
    {"132-ground.bmp", 600, 79, 1, false},
    {"133-game-over.bmp", 259, 152, 1, true},
    {"134-alien-j.bmp", 33, 264, 8, true},
    {"135-j-missile.bmp", 9, 16, 1, true},
    {"136-lg-explosion.bmp", 33, 272, 8, true},
    {"137-meteor.bmp", 50, 574, 14, true},
    {"138-player-missile.bmp", 5, 18, 1, true},
    {"139-life.bmp", 25, 12, 1, true},
    {"140-sm-explosion.bmp", 17, 136, 8, true},
    {"141-title.zh.bmp", 316, 225, 1, true},
    {"141-title.en.bmp", 316, 225, 1, true},
    {"142-alien-t.bmp", 33, 136, 8, true},
    {"143-t-missile.bmp", 16, 14, 1, true},
};

class AssetPictureTest : public testing::TestWithParam<Picture> {};

TEST_P(AssetPictureTest, HasItsSizeAndColourKey)
{
    const Picture& p = GetParam();
    const Bmp bmp = ParseBmp24(ReadFile(std::string("assets/pictures/") + p.file));
    ASSERT_EQ(bmp.width, p.width);
    ASSERT_EQ(bmp.height, p.height);
    ASSERT_EQ(bmp.pixels.size(), static_cast<std::size_t>(p.width) * p.height);

    if (p.keyed) {
        for (Rgb corner : {bmp.At(0, 0), bmp.At(p.width - 1, 0), bmp.At(0, p.height - 1),
                           bmp.At(p.width - 1, p.height - 1)})
            EXPECT_TRUE(IsKey(corner)) << "corner is not magenta";
        EXPECT_EQ(std::count_if(bmp.pixels.begin(), bmp.pixels.end(), IsNearKey), 0)
            << "art pixels that could pass for the key";
    } else {
        EXPECT_EQ(std::count_if(bmp.pixels.begin(), bmp.pixels.end(), IsKey), 0)
            << "an opaque picture must not hold the key colour";
    }
}

// Every frame shows something, and an animation really moves from frame to frame.
TEST_P(AssetPictureTest, FramesAreDrawnAndDiffer)
{
    const Picture& p = GetParam();
    const Bmp bmp = ParseBmp24(ReadFile(std::string("assets/pictures/") + p.file));
    ASSERT_EQ(bmp.pixels.size(), static_cast<std::size_t>(p.width) * p.height);
    const int band = p.height / p.frames;
    std::vector<std::vector<int>> frames;
    for (int f = 0; f < p.frames; ++f) {
        std::vector<int> art;
        for (int y = f * band; y < (f + 1) * band; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = bmp.At(x, y);
                art.push_back(IsKey(c) ? -1 : (c.r << 16) | (c.g << 8) | c.b);
            }
        EXPECT_TRUE(std::any_of(art.begin(), art.end(), [](int v) { return v >= 0; }))
            << "frame " << f << " is empty";
        if (!frames.empty()) {
            EXPECT_NE(art, frames.back()) << "frame " << f << " repeats";
        }
        frames.push_back(std::move(art));
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, AssetPictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.rfind('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "r" + name;
                         });

// The title picture in each language: the same art, a prompt of its own beneath it.
TEST(AssetTitleTest, LanguagesShareTheArtAndDifferInThePrompt)
{
    const Bmp zh = ParseBmp24(ReadFile("assets/pictures/141-title.zh.bmp"));
    const Bmp en = ParseBmp24(ReadFile("assets/pictures/141-title.en.bmp"));
    ASSERT_EQ(zh.pixels.size(), en.pixels.size());
    int artDiffers = 0, promptDiffers = 0;
    for (int y = 0; y < zh.height; ++y)
        for (int x = 0; x < zh.width; ++x) {
            const Rgb a = zh.At(x, y), b = en.At(x, y);
            const bool same = a.r == b.r && a.g == b.g && a.b == b.b;
            (y < 160 ? artDiffers : promptDiffers) += same ? 0 : 1;
        }
    EXPECT_EQ(artDiffers, 0) << "the name and the stars are not the same";
    EXPECT_GT(promptDiffers, 500) << "the prompts are alike";
}

// The window icon: SDL_LoadBMP keeps the alpha only with a V4/V5 header and bit masks.
TEST(AssetIconTest, IsA32BitBmpWithAlpha)
{
    const Bytes b = ReadFile("assets/icon/128-icon.bmp");
    ASSERT_GE(b.size(), 122u);
    EXPECT_EQ(Le(b, 0, 2), 0x4D42u);
    EXPECT_GE(Le(b, 14, 4), 108u) << "needs a BITMAPV4HEADER or later";
    EXPECT_EQ(Le(b, 18, 4), 48u);
    EXPECT_EQ(Le(b, 22, 4), 48u);
    EXPECT_EQ(Le(b, 28, 2), 32u);
    EXPECT_EQ(Le(b, 30, 4), 3u) << "not BI_BITFIELDS";
    EXPECT_EQ(Le(b, 54, 4), 0x00FF0000u);
    EXPECT_EQ(Le(b, 58, 4), 0x0000FF00u);
    EXPECT_EQ(Le(b, 62, 4), 0x000000FFu);
    EXPECT_EQ(Le(b, 66, 4), 0xFF000000u);
    const auto offset = Le(b, 10, 4);
    ASSERT_EQ(b.size(), offset + 48u * 48u * 4u);
    std::set<int> alphas;
    for (std::size_t p = offset + 3; p < b.size(); p += 4) alphas.insert(b[p]);
    EXPECT_TRUE(alphas.count(0)) << "no transparent pixel";
    EXPECT_TRUE(alphas.count(255)) << "no opaque pixel";
}

// The Windows icon file: every size the shell asks for, 32-bit, each image where its
// directory entry says and of the size it claims; the 256-pixel one as PNG.
TEST(AssetIconTest, WindowsIconHoldsEverySize)
{
    const Bytes b = ReadFile("assets/icon/skyraid.ico");
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(Le(b, 0, 2), 0u) << "reserved";
    EXPECT_EQ(Le(b, 2, 2), 1u) << "not an icon";
    const std::vector<std::uint32_t> sizes = {16, 24, 32, 48, 256};
    ASSERT_EQ(Le(b, 4, 2), sizes.size());
    std::size_t end = 6 + 16 * sizes.size();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const std::size_t e = 6 + 16 * i;
        const std::uint32_t size = sizes[i];
        EXPECT_EQ(b.at(e), size % 256) << "width";
        EXPECT_EQ(b.at(e + 1), size % 256) << "height";
        EXPECT_EQ(Le(b, e + 4, 2), 1u) << "planes";
        EXPECT_EQ(Le(b, e + 6, 2), 32u) << "bits per pixel";
        const std::uint32_t length = Le(b, e + 8, 4);
        const std::uint32_t offset = Le(b, e + 12, 4);
        EXPECT_EQ(offset, end) << "images are not laid one after the other";
        ASSERT_LE(std::size_t(offset) + length, b.size());
        end = std::size_t(offset) + length;
        if (size == 256) {
            EXPECT_EQ(Be(b, offset, 4), 0x89504E47u) << "no PNG signature";
            EXPECT_EQ(Be(b, offset + 16, 4), size) << "PNG width";
            EXPECT_EQ(Be(b, offset + 20, 4), size) << "PNG height";
        } else {
            // BITMAPINFOHEADER of twice the height: the colours, then the AND mask.
            EXPECT_EQ(Le(b, offset, 4), 40u);
            EXPECT_EQ(Le(b, offset + 4, 4), size);
            EXPECT_EQ(Le(b, offset + 8, 4), 2 * size);
            EXPECT_EQ(Le(b, offset + 14, 2), 32u);
            const std::uint32_t maskStride = (size + 31) / 32 * 4;
            EXPECT_EQ(length, 40 + size * size * 4 + size * maskStride);
        }
    }
    EXPECT_EQ(end, b.size()) << "bytes after the last image";
}

// ---------------------------------------------------------------- effects

class AssetEffectTest : public testing::TestWithParam<const char*> {};

TEST_P(AssetEffectTest, IsShortAudibleCleanPcm)
{
    const Bytes b = ReadFile(std::string("assets/musics/") + GetParam());
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    EXPECT_EQ(Le(b, 4, 4) + 8, b.size()) << "RIFF size";

    std::uint32_t channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        ASSERT_LE(at + 8 + size, b.size()) << "chunk " << id << " runs past the end";
        if (id == "fmt ") {
            format = Le(b, at + 8, 2);
            channels = Le(b, at + 10, 2);
            rate = Le(b, at + 12, 4);
            bits = Le(b, at + 22, 2);
        } else if (id == "data") {
            for (std::size_t p = at + 8; p + 1 < at + 8 + size; p += 2)
                samples.push_back(static_cast<std::int16_t>(Le(b, p, 2)));
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1u) << "not PCM";
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(channels, 1u);
    ASSERT_EQ(rate, 22050u);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(samples.size(), rate) << "an effect lasts under a second";

    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 26000) << "not normalised near full scale";
    EXPECT_LT(peak, 32767) << "clipped";
    // Faded in and out: no click at either end.
    EXPECT_LT(std::abs(static_cast<int>(samples.front())), 300);
    EXPECT_LT(std::abs(static_cast<int>(samples.back())), 300);
}

INSTANTIATE_TEST_SUITE_P(Assets, AssetEffectTest,
                         testing::Values("Missile.wav", "BMissile.wav", "JMissile.wav",
                                         "TMissile.wav", "SmExplode.wav", "LgExplode.wav"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// ---------------------------------------------------------------- music

struct MidiSummary {
    int format = -1, tracks = 0, division = 0;
    int noteOns = 0;
    std::set<int> channels;
    std::map<std::uint32_t, std::uint32_t> tempos;  // tick -> microseconds per quarter
    std::uint32_t lastTick = 0;
};

std::uint32_t ReadVlq(const Bytes& b, std::size_t& at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t byte = b.at(at++);
        v = (v << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return v;
    }
    ADD_FAILURE() << "variable-length number longer than four bytes";
    return v;
}

MidiSummary ParseMidi(const Bytes& b)
{
    MidiSummary m;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        ADD_FAILURE() << "no MThd header";
        return m;
    }
    m.format = static_cast<int>(Be(b, 8, 2));
    m.division = static_cast<int>(Be(b, 12, 2));
    std::size_t at = 8 + Be(b, 4, 4);
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = Be(b, at + 4, 4);
        const std::size_t end = at + 8 + size;
        if (end > b.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            return m;
        }
        if (id == "MTrk") {
            ++m.tracks;
            std::size_t p = at + 8;
            std::uint32_t tick = 0;
            std::uint8_t status = 0;
            bool ended = false;
            while (p < end && !ended) {
                tick += ReadVlq(b, p);
                if (b.at(p) & 0x80) status = b[p++];
                if (status == 0xFF) {
                    const std::uint8_t kind = b.at(p++);
                    const std::uint32_t len = ReadVlq(b, p);
                    if (kind == 0x51 && len == 3) m.tempos[tick] = Be(b, p, 3);
                    ended = kind == 0x2F;
                    p += len;
                } else if (status == 0xF0 || status == 0xF7) {
                    p += ReadVlq(b, p);
                } else {
                    const int type = status & 0xF0;
                    const int data = (type == 0xC0 || type == 0xD0) ? 1 : 2;
                    if (type == 0x90 && b.at(p + 1) > 0) {
                        ++m.noteOns;
                        m.channels.insert(status & 0x0F);
                    }
                    p += data;
                }
            }
            EXPECT_TRUE(ended) << "track " << m.tracks << " has no end-of-track event";
            m.lastTick = std::max(m.lastTick, tick);
        }
        at = end;
    }
    return m;
}

double SecondsAt(const MidiSummary& m, std::uint32_t tick)
{
    double seconds = 0;
    std::uint32_t from = 0, tempo = 500000;  // the MIDI default, 120 a minute
    for (const auto& [at, next] : m.tempos) {
        if (at >= tick) break;
        seconds += double(at - from) * tempo / m.division / 1e6;
        from = at;
        tempo = next;
    }
    return seconds + double(tick - from) * tempo / m.division / 1e6;
}

TEST(AssetMusicTest, IsAMultiTrackTuneOfAMinuteOrMore)
{
    const MidiSummary m = ParseMidi(ReadFile("assets/musics/Music.mid"));
    EXPECT_EQ(m.format, 1);
    EXPECT_GE(m.tracks, 3);
    ASSERT_GT(m.division, 0) << "ticks per quarter note";
    EXPECT_GT(m.noteOns, 200);
    EXPECT_TRUE(m.channels.count(9)) << "no drums on channel 10";
    EXPECT_GE(m.channels.size(), 3u) << "melody, bass and drums";
    EXPECT_GE(SecondsAt(m, m.lastTick), 60.0);
}

}  // namespace
