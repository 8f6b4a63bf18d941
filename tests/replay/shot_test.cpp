// The screens as the simulator saves them: pictures, ground and HUD where they belong.
#include <gtest/gtest.h>

#include "png_reader.h"
#include "seeds.h"
#include "sim_run.h"

namespace {

// Frame `tick` of a run, read back from the PNG the simulator saved.
Pixels Shot(const std::string& args, const std::string& script, long tick) {
    const std::string path = ScratchPath("frame.png");
    const SimResult run = RunSim(args + " --shot " + std::to_string(tick) + ":" + path, script);
    EXPECT_EQ(run.status, 0) << run.err;
    Pixels frame;
    std::string error;
    EXPECT_TRUE(ReadPng(path, frame, error)) << error;
    return frame;
}

// Pixels of `frame` in `box` that are neither black nor a star.
int LitPixels(const Pixels& frame, RECT box, const PixelSet& stars) {
    int lit = 0;
    for (int y = box.top; y < box.bottom; y++) {
        for (int x = box.left; x < box.right; x++) {
            lit += !stars.count({x, y}) && frame.At(x, y) != RGB(0, 0, 0);
        }
    }
    return lit;
}

constexpr RECT kHud{500, 0, 600, 70};

TEST(Shot, TheTitleScreen) {
    const unsigned seed = FirstQuietSeed(1);
    const Pixels frame = Shot("--ticks 1 --seed " + std::to_string(seed), "", 1);
    ASSERT_EQ(frame.width, 600);
    ASSERT_EQ(frame.height, 450);
    EXPECT_EQ(PictureMismatches(frame, ReadPicture(141), 142, 100), 0);
    EXPECT_EQ(PictureMismatches(frame, ReadPicture(132), 0, 371), 0);  // drawn opaque
    EXPECT_EQ(LitPixels(frame, kHud, StarsOf(seed)), 0);               // no HUD
    EXPECT_EQ(LitPixels(frame, RECT{0, 0, 600, 100}, StarsOf(seed)), 0);
}

TEST(Shot, ThePlayingScreenWithItsHud) {
    const unsigned seed = FirstQuietSeed(2);
    const PixelSet stars = StarsOf(seed);
    const std::string args = "--ticks 2 --seed " + std::to_string(seed);
    // The magic number shows 1 while the magic is ready and 0 from the frame of S on.
    const std::pair<const char*, const char*> runs[] = {{"1 E\n", "Magic 1"},
                                                        {"1 E\n2 S\n", "Magic 0"}};
    for (auto [script, magic] : runs) {
        SCOPED_TRACE(magic);
        const Pixels frame = Shot(args, script, 2);
        EXPECT_EQ(TextMismatches(frame, RenderText(magic, 507, 10), RGB(255, 255, 255),
                                 RECT{500, 0, 600, 28}, stars),
                  0);
        EXPECT_EQ(TextMismatches(frame, RenderText("Score 0", 507, 30), RGB(255, 255, 255),
                                 RECT{500, 28, 600, 48}, stars),
                  0);
        const Pixels life = ReadPicture(139);
        for (int x : {505, 530, 555}) EXPECT_EQ(PictureMismatches(frame, life, x, 50), 0) << x;
        EXPECT_EQ(LitPixels(frame, RECT{580, 50, 600, 62}, stars), 0);  // no fourth icon
        EXPECT_EQ(PictureMismatches(frame, ReadPicture(131), 300, 405), 0);
        EXPECT_EQ(LitPixels(frame, RECT{142, 100, 458, 325}, stars), 0);  // no title
    }
}

TEST(Shot, APausedTickLeavesTheWindowAsItWas) {
    const std::string script = "1 E\n2 R\n4 focus-lost\n";
    const Pixels three = Shot("--ticks 6", script, 3);
    const Pixels six = Shot("--ticks 6", script, 6);
    EXPECT_TRUE(three.colors == six.colors);
}

}  // namespace
