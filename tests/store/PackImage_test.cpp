// Pack images: one decoded picture per file for every pack that shows it, no larger than a pack shows,
// and a shortage of memory said as such.

#include "store/PackImage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <zlib.h>

#include "codec/PngEncoder.h"
#include "engine/paint/RenderError.h"
#include "tests/Sanitizers.h"
#include "tests/ScratchFolder.h"

namespace {

TEST(PackImage, OneFileIsOnePictureAndALargeOneIsShrunkToWhatAPackShows) {
    const ScratchFolder scratch("pack-image-share");
    const auto file = scratch.path() / "photo.png";
    ASSERT_TRUE(codec::writePng(codec::Image(3000, 1500), file));
    const store::PackImage first = store::loadPackImage(file);
    const store::PackImage again = store::loadPackImage(scratch.path() / "." / "photo.png");
    EXPECT_EQ(first.picture.get(), again.picture.get()) << "a second pack of the same file shares the picture";
    EXPECT_EQ(first.picture->size.width, store::kMaxPackImageSide);
    EXPECT_EQ(first.picture->size.height, store::kMaxPackImageSide / 2);
    EXPECT_EQ(first.picture->pixels.size(), size_t{1024} * 512);

    const ScratchFolder small("pack-image-small");
    ASSERT_TRUE(codec::writePng(codec::Image(20, 30), small.path() / "small.png"));
    EXPECT_EQ(store::loadPackImage(small.path() / "small.png").picture->size.width, 20) << "a small one stays as it is";
}

// A PNG that claims 16384 x 16384 pixels: decoding it needs 1 GiB for the pixels alone.
std::vector<uint8_t> hugePng() {
    std::vector<uint8_t> png = codec::encodePng(codec::Image(1, 1)).value();
    // IHDR's data starts after the signature (8), the chunk's length (4) and its type (4).
    for (const size_t at : {size_t{16}, size_t{20}}) {
        png[at] = 0, png[at + 1] = 0, png[at + 2] = 0x40, png[at + 3] = 0;
    }
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// Loads the file with 256 MiB more address space than the process has now, far from the 1 GiB the
// pixels of a huge picture need; exits 3 with the error, or 0.
[[noreturn]] void loadUnderAMemoryLimit(const std::filesystem::path& file) {
    std::ifstream status("/proc/self/statm");
    size_t pages = 0;
    status >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
    try {
        store::loadPackImage(file);
    } catch (const engine::render::RenderError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ::_exit(3);  // the forked child has none of the threads whose objects std::exit would end
    }
    ::_exit(0);
}

TEST(PackImageDeathTest, AShortageOfMemoryIsSaidAsSuch) {
    if (kAddressSanitizer || kThreadSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
    const ScratchFolder scratch("pack-image-memory");
    const auto file = scratch.path() / "huge.png";
    const std::vector<uint8_t> png = hugePng();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_EXIT(loadUnderAMemoryLimit(file), ::testing::ExitedWithCode(3),
                "huge.png\" cannot be decoded: out of memory");
}

}  // namespace
