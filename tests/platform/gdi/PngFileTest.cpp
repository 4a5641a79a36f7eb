#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"

#include "tests/platform/rtl/EndedProcess.h"
#include "tests/support/KilledProcess.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Noise, which no compressor makes much smaller.
gdi::Surface Noise(int width, int height) {
    gdi::Surface surface(width, height, 32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.Row(y)[x] = random() & 0xFFFFFF;
    return surface;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A picture that does not fit on its disk is not written: the call raises, and nothing of the new
// picture stays, neither in place of an older one nor beside it. A small picture, whose bytes wait
// in a buffer until the file is closed, fails as a large one does.
TEST(PngFile, APictureThatDoesNotFitRaisesAndLeavesNothingOfIt) {
    const std::string folder = std::string(TARNWICK_BINARY_DIR) + "/gdi_png_full_disk";
    tests::SmallFileSystem disk(folder, 64 << 10);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    struct Case {
        const char* name;
        int side;
        bool older;
    };
    const Case cases[] = {
        {"a small picture, a new file", 8, false},
        {"a large picture, a new file", 256, false},
        {"a small picture over an older one", 8, true},
        {"a large picture over an older one", 256, true},
    };
    const std::string picture = disk.Path() + "01-page.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(picture);
        if (c.older)
            gdi::SavePng(Noise(4, 4), picture);
        const std::string before = c.older ? rtl::ReadFileBytes(picture) : "";
        ASSERT_TRUE(disk.FillUp(disk.Path() + "filler"));

        EXPECT_THROW(gdi::SavePng(Noise(c.side, c.side), picture), rtl::EInOutError);

        std::filesystem::remove(disk.Path() + "filler");
        EXPECT_EQ(Names(disk.Path()),
                  c.older ? std::vector<std::string>{"01-page.png"} : std::vector<std::string>{});
        if (c.older) {
            EXPECT_TRUE(rtl::ReadFileBytes(picture) == before) << "the older picture changed";
        }
    }
}

// Outside an installation, a picture's leftovers are known by their names alone: what processes that
// have ended left while they wrote this picture goes when it is written again, and nothing else
// beside it.
TEST(PngFile, WhatAKilledWriteOfThePictureLeftGoesWhenItIsWrittenAgain) {
    const std::string folder = std::string(TARNWICK_BINARY_DIR) + "/gdi_png_leftovers/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const pid_t ended = EndedProcess();
    tests::RunKilled([&] {
        tests::KillOnceNameAppears(folder, ".01-page.png.replacing-" + std::to_string(::getpid()) + "-");
        gdi::SavePng(Noise(2000, 2000), folder + "01-page.png");
    });
    const std::vector<std::string> kept = {
        ".01-page.png.replacing-" + std::to_string(::getppid()) + "-1", // a process that runs
        ".02-page.png.replacing-" + std::to_string(ended) + "-1",        // another picture's
        ".01-page.png.creating-" + std::to_string(ended) + "-1",         // no temporary of a picture
    };
    for (const std::string& name : kept)
        rtl::WriteFileBytes(folder + name, "kept");
    ASSERT_EQ(Names(folder).size(), kept.size() + 1) << "the write was not killed while it wrote";

    gdi::SavePng(Noise(4, 4), folder + "01-page.png");

    std::vector<std::string> expected = kept;
    expected.push_back("01-page.png");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> names = Names(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    std::filesystem::remove_all(folder);
}

} // namespace
