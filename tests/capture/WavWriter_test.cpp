// A WAV file being recorded: blocks in, the header kept valid as they come and written at the end (also when
// the file is dropped unfinished), names that never replace a file, the size limit and a file that cannot be made.

#include "capture/WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/capture/LittleEndian.h"

namespace QuorToolKit {
namespace {

struct WavWriterTest : ::testing::Test {
    // Declared before path, whose initializer needs the folder; members are built in this order.
    ScratchFolder scratch{"wav-writer"};
    std::filesystem::path path = scratch.path() / "Shop_audio.wav";

    WavWriter create(uint64_t maxDataBytes = WavMaxDataBytes) {
        codec::Result<WavWriter> made = WavWriter::create(path, 44100, maxDataBytes);
        // error() is called only when the expectation fails, as gtest evaluates what is streamed
        // only then.
        EXPECT_TRUE(made) << made.error().message();
        return std::move(made).value();
    }
};

TEST_F(WavWriterTest, TheHeaderDescribesTheSamplesOnceFinished) {
    WavWriter file = create();
    const std::vector<float> block{0.5f, -0.5f, 1.0f, -1.0f};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.append(block));
    // 44 bytes of header and 3 blocks of 4 samples at 2 bytes, read before finish() is called.
    EXPECT_EQ(fileText(path).size(), 44u + 24u) << "each block is written as it comes";

    ASSERT_TRUE(file.finish());
    const std::string bytes = fileText(path);
    EXPECT_EQ(bytes.size(), 68u);
    EXPECT_EQ(read32(bytes, 4), 60u);
    EXPECT_EQ(read32(bytes, 40), 24u);
    const engine::audio::WavLoadResult read = engine::audio::loadWav(path);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->channels(), 2);
    EXPECT_EQ(read.clip->sampleRate(), 44100);
    EXPECT_EQ(read.clip->frames(), 6);
    // Frame 1, channel 0 is the third sample of the block, 1.0. It is written as 32767 and the
    // loader divides by 32768, so it comes back just under 1.
    EXPECT_FLOAT_EQ(read.clip->sample(1, 0), 32767.0f / 32768.0f);
}

// What a reader finds while the recording runs, as after a kill: the header is read from the file while the
// writer still holds it, unfinished.
TEST_F(WavWriterTest, AFileAbandonedMidWayHasAValidHeaderUpToItsLastSecond) {
    WavWriter file = create();
    const size_t blockSamples = 2048;  // 1024 stereo frames, as the mixer delivers them
    const auto headerData = [&] { return read32(fileText(path), 40); };
    const engine::audio::WavLoadResult empty = engine::audio::loadWav(path);
    ASSERT_TRUE(empty.clip) << "a recording that has not had a block yet is a valid empty file: " << empty.error;
    EXPECT_EQ(headerData(), 0u);

    uint64_t written = 0;
    uint64_t described = 0;
    for (int block = 0; block < 100; ++block) {  // 2.3 s
        ASSERT_TRUE(file.append(std::vector<float>(blockSamples, 0.25f)));
        written += blockSamples * 2;
        const uint32_t said = headerData();
        // The header is either left alone or brought fully up to date. A size beyond the data
        // would promise a reader samples that are not in the file.
        EXPECT_TRUE(said == described || said == written) << "block " << block;
        described = said;
        // A second is 176400 bytes and a block 4096: 43 blocks are 176128 and still pass, so the
        // header must be rewritten by the 44th.
        EXPECT_LT(written - described, 44100u * 4u) << "the header lags the data by less than a second";
    }
    EXPECT_GT(described, 2u * 44100u * 4u - 1u) << "updated past the second second";
    const std::string bytes = fileText(path);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(read32(bytes, 4), described + 36u);
    EXPECT_EQ(bytes.size(), 44u + written);
    const engine::audio::WavLoadResult read = engine::audio::loadWav(path);
    ASSERT_TRUE(read.clip) << read.error;
    // The loader goes by the header's size, so blocks written after its last update are in the
    // file but not in the clip.
    EXPECT_EQ(uint64_t(read.clip->frames()), described / 4u);
}

TEST_F(WavWriterTest, AFileDroppedUnfinishedGetsItsHeader) {
    {
        WavWriter file = create();
        ASSERT_TRUE(file.append(std::vector<float>(2048, 0.25f)));
    }
    // Read after the closing brace, when the destructor has run; finish() was never called.
    const std::string bytes = fileText(path);
    ASSERT_EQ(bytes.size(), 44u + 4096u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(read32(bytes, 40), 4096u);
}

TEST(WavWriterNames, TheNumberGoesBeforeTheExtension) {
    const struct {
        const char* name;
        std::filesystem::path asked;
        int number;
        std::filesystem::path numbered;
    } cases[] = {
        {"beside the frames", "QuorCaptureFiles//Shop_audio.wav", 2, "QuorCaptureFiles//Shop_audio_2.wav"},
        {"two digits", "Shop_audio.wav", 10, "Shop_audio_10.wav"},
        {"no extension", "folder/Shop_audio", 2, "folder/Shop_audio_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberedPath(c.asked, c.number), c.numbered);
    }
}

TEST_F(WavWriterTest, ATakenNameGetsTheFirstFreeNumberAndNoFileIsReplaced) {
    {
        WavWriter first = create();
        ASSERT_TRUE(first.append(std::vector<float>(8, 0.5f)));
    }
    // Both are open at the same time and have no block yet, so creating the file is enough to take
    // the name. Numbers start at 2, the plain name counting as the first.
    const WavWriter second = create();
    const WavWriter third = create();
    EXPECT_EQ(second.path(), NumberedPath(path, 2));
    EXPECT_EQ(third.path(), NumberedPath(path, 3));
    EXPECT_EQ(fileText(path).size(), 44u + 16u) << "the first recording is kept";
}

TEST_F(WavWriterTest, ABlockPastTheSizeLimitIsRefusedWholeAndTheFileStaysValid) {
    // Room for one block of 4096 bytes and 1000 more. The second block would reach 8192, and it is
    // refused whole instead of filling those 1000 bytes, so the data still ends on a block.
    WavWriter file = create(4096 + 1000);
    ASSERT_TRUE(file.append(std::vector<float>(2048, 0.1f)));
    const codec::Status refused = file.append(std::vector<float>(2048, 0.1f));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(file.full());
    EXPECT_EQ(refused.error().subject, path.string());
    // A refusal does not end the writer: finish() still succeeds and the size counts just the
    // accepted block.
    ASSERT_TRUE(file.finish());
    const std::string bytes = fileText(path);
    EXPECT_EQ(bytes.size(), 44u + 4096u);
    EXPECT_EQ(read32(bytes, 40), 4096u);
}

TEST_F(WavWriterTest, AFileThatCannotBeCreatedIsOneErrorNamingThePath) {
    // The parent folder is missing, and create() reports that rather than making it.
    const std::filesystem::path missing = scratch.path() / "no such folder" / "Shop_audio.wav";
    const codec::Result<WavWriter> made = WavWriter::create(missing, 44100);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().subject, missing.string());
    EXPECT_NE(made.error().reason.find("cannot create"), std::string::npos) << made.error().reason;
}

}  // namespace
}  // namespace QuorToolKit
