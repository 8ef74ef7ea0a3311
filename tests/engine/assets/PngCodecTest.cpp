/*
 * These tests drive PngCodec through memory and through files, and check both the pixels and what
 * is left on disk when a write fails. Images hold premultiplied RGBA in memory but straight alpha
 * in the file, so encoding divides by alpha and decoding multiplies again. Failure cases come from
 * damaged bytes, edited headers, impossible images and file size limits. The size can be read from
 * the header alone, and the same header decides whether a picture is too large to decode.
 */
#include "engine/assets/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/PngHeader.h"
#include "engine/render/Texture2D.h"
#include "support/FileSizeLimit.h"

namespace fs = std::filesystem;
using engine::Image;
using engine::PngCodec;

namespace {

// Every valid premultiplied (colour, alpha) pair once, so any rounding slip shows.
Image everyPremultipliedPair() {
    // There are 256 * 257 / 2 = 32896 pairs and 256 * 130 = 33280 pixels, so the last 384 pixels
    // stay fully transparent black.
    Image image;
    image.width = 256;
    image.height = 130;
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    size_t pixel = 0;
    for (unsigned alpha = 0; alpha < 256; ++alpha) {
        for (unsigned colour = 0; colour <= alpha; ++colour, ++pixel) {
            uint8_t* p = &image.rgba[pixel * 4];
            p[0] = uint8_t(colour);
            // Green runs through the same colours in reverse order. All three channels stay at or
            // below alpha, as premultiplied pixels must.
            p[1] = uint8_t(alpha - colour);
            p[2] = uint8_t(colour / 2);
            p[3] = uint8_t(alpha);
        }
    }
    return image;
}

// Creates the folder but not the file, so a name that no test has written stands for an absent
// file.
fs::path scratch(const char* name) {
    // One folder per process: ctest runs tests side by side.
    const fs::path folder =
        fs::path(testing::TempDir()) / ("png-codec-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / name;
}

TEST(PngCodec, TheHeaderGivesTheSizeWithoutDecoding) {
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 5}, {640, 48}, {17, 1000}};
    for (auto [width, height] : sizes) {
        Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 255)};
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(PngCodec::encode(image, bytes));
        // A PNG opens with an 8-byte signature and then the header chunk: 4 bytes of length, 4 of
        // type, 13 of data and 4 of checksum, 33 in all.
        int w = 0, h = 0;
        // The first 33 bytes are all it needs.
        ASSERT_TRUE(PngCodec::readSize(bytes.data(), 33, w, h));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
}

TEST(PngCodec, PremultipliedPixelsSurviveAFileRoundTrip) {
    const Image image = everyPremultipliedPair();
    const fs::path file = scratch("round-trip.png");
    ASSERT_TRUE(PngCodec::write(file.string(), image));

    int width = 0, height = 0;
    ASSERT_TRUE(PngCodec::readSize(file.string(), width, height));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 130);
    Image decoded;
    ASSERT_TRUE(PngCodec::decode(file.string(), decoded));
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    // An exact match is possible when both conversions round to nearest: the straight value is off
    // by at most a half, and multiplying by alpha / 255 never makes that error larger.
    EXPECT_TRUE(decoded.rgba == image.rgba);
}

TEST(PngCodec, AWriteThatFailsLeavesTheEarlierFileWhole) {
    const Image earlier = everyPremultipliedPair();
    const fs::path file = scratch("kept.png");
    ASSERT_TRUE(PngCodec::write(file.string(), earlier));
    std::ifstream in(file, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    Image later = earlier;
    // Same size but different bytes, so any part of the new picture in the old file would show in
    // the comparison.
    std::reverse(later.rgba.begin(), later.rgba.end());
    {
        // Half the size of the earlier file, so the write runs out of room partway. The braces end
        // the limit object's life before the file is read again.
        testsupport::FileSizeLimit fullDisk(before.size() / 2);
        EXPECT_FALSE(PngCodec::write(file.string(), later));
    }
    std::ifstream again(file, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(again),
                            std::istreambuf_iterator<char>()};
    EXPECT_TRUE(after == before) << "the earlier file (" << before.size() << " bytes) is now "
                                 << after.size() << " bytes";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
        // The trailing dot matters: it matches names built by adding to the target's name, but not
        // kept.png itself.
        EXPECT_EQ(entry.path().filename().string().find("kept.png."), std::string::npos)
            << entry.path() << " left behind";
    }
}

// As a new program under `ulimit -f` would: the signal at its default, which ends the process.
TEST(PngCodec, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    Image noisy{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
    uint32_t state = 1;
    // The top byte of a simple generator gives noise that barely compresses, so the 262144 bytes
    // of pixels cannot fit in the 8 KB allowed below.
    for (uint8_t& byte : noisy.rgba) byte = uint8_t((state = state * 1103515245u + 12345u) >> 24);
    const fs::path file = scratch("limited.png");
    // The limit and the signal setting belong to a process, so they are changed in a child and the
    // test program keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        // Both the soft and the hard limit are set. An ordinary process cannot raise its hard
        // limit again, which is harmless in a child about to exit.
        const rlimit limit{8 * 1024, 8 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports by exit code and leaves through _exit, so it runs none of the test
        // program's exit handlers.
        if (PngCodec::write(file.string(), noisy)) ::_exit(2);
        for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with("limited.png")) ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked first because an exit code means something only for a process that ended normally.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the write succeeded, 3: a file was left behind";
}

TEST(PngCodec, TheFileHoldsStraightAlpha) {
    // For the first pixel 64 * 255 / 128 = 127.5 is stored as 128, and 32 gives 63.75, stored as
    // 64. The second pixel is opaque and stays as it is.
    const Image image{2, 1, {64, 32, 0, 128, 10, 20, 30, 255}};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PngCodec::encode(image, bytes));

    // Reads the file with libpng directly, since decode would multiply by alpha again and hide
    // what was stored. The struct must be zeroed and given its version before the first call.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()));
    png.format = PNG_FORMAT_RGBA;
    uint8_t straight[8];
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, straight, 0, nullptr));
    const uint8_t expected[8] = {128, 64, 0, 128, 10, 20, 30, 255};
    EXPECT_EQ(0, std::memcmp(straight, expected, 8));
}

TEST(PngCodec, BadInputFails) {
    Image good{4, 4, std::vector<uint8_t>(64, 200)};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PngCodec::encode(good, bytes));
    // The half that remains must still hold the 33 header bytes, since readSize is expected to
    // succeed on it while decode fails.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    std::vector<uint8_t> huge = bytes;
    // Byte 16 is the highest byte of the width, so 4 becomes 0x7F000004. The header's checksum is
    // left unchanged and no longer matches either.
    huge[16] = 0x7F;  // width of about two billion
    // An ancillary chunk ahead of the header: the header must come first.
    const uint8_t early[] = {0, 0, 0, 1, 'z', 'z', 'z', 'z', 'x', 0, 0, 0, 0};
    std::vector<uint8_t> headerSecond = bytes;
    headerSecond.insert(headerSecond.begin() + 8, std::begin(early), std::end(early));

    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        bool sizeReadable;  // the header alone is intact
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"another format", {'G', 'I', 'F', '8', '9', 'a'}, false},
        {"cut in half", truncated, true},
        {"absurd width", huge, false},
        {"header not first", headerSecond, false},
    };
    for (const Case& c : cases) {
        // The width of 7 is a marker: if it survives, a failed decode has not written to its
        // output.
        Image out{7, 7, {}};
        int w = 0, h = 0;
        EXPECT_FALSE(PngCodec::decode(c.data.data(), c.data.size(), out)) << c.what;
        EXPECT_EQ(out.width, 7) << c.what;  // untouched
        EXPECT_EQ(PngCodec::readSize(c.data.data(), c.data.size(), w, h), c.sizeReadable) << c.what;
    }
    Image out;
    int w = 0, h = 0;
    EXPECT_FALSE(PngCodec::decode(scratch("absent.png").string(), out));
    EXPECT_FALSE(PngCodec::readSize(scratch("absent.png").string(), w, h));

    // An empty image, a buffer one byte short of 2 * 2 * 4 = 16, and a width of zero.
    const Image unwritable[] = {{}, {2, 2, std::vector<uint8_t>(15)}, {0, 3, {}}};
    for (const Image& image : unwritable) {
        EXPECT_FALSE(PngCodec::encode(image, bytes));
        EXPECT_FALSE(PngCodec::write(scratch("bad.png").string(), image));
    }
    // The image is valid here, so the missing folder is what makes the write fail.
    EXPECT_FALSE(PngCodec::write((scratch("no-folder") / "x.png").string(), good));
}

// A 32 KB file may say 16384 x 16384 (1 GiB decoded): the header alone decides.
TEST(PngCodec, APictureBeyondTheCapsIsRefusedFromItsHeader) {
    Image small{4, 4, std::vector<uint8_t>(64, 200)};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PngCodec::encode(small, bytes));
    struct Case {
        uint32_t width, height;
        bool accepted;
    };
    // The pairs sit on both sides of each cap: a side of 4096 passes and 4097 does not, and 4096 *
    // 2048 = 8388608 pixels pass while one more row does not.
    const Case cases[] = {
        {16384, 16384, false}, {4097, 1, false},   {1, 4097, false},
        {4096, 2049, false},   {4096, 2048, true}, {2048, 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The checksum is mended too, so a refusal can come only from the size and not from a
        // damaged header.
        const std::vector<uint8_t> png = enginetest::withHeaderSize(bytes, c.width, c.height);
        int w = 0, h = 0;
        std::string why;
        EXPECT_EQ(PngCodec::readSize(png.data(), png.size(), w, h, &why), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(w, int(c.width));
            EXPECT_TRUE(why.empty());
            // Decoding is not tried for accepted sizes, because the pixel data is still that of a
            // 4 x 4 picture.
            continue;
        }
        // The reason must name the refused size, so that a log shows which dimensions were too
        // large.
        EXPECT_NE(why.find(std::to_string(c.width) + " x " + std::to_string(c.height)),
                  std::string::npos)
            << why;
        Image out{7, 7, {}};
        EXPECT_FALSE(PngCodec::decode(png.data(), png.size(), out));
        EXPECT_EQ(out.width, 7);
    }
}

}  // namespace
