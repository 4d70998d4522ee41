/*
 * Builds WAV files byte by byte, writes them to a folder of the test's own and checks what loadWav
 * makes of them: a clip with the right samples, or no clip and a one-line error that starts with
 * the path. The builders nest, from single little-endian numbers through chunks to a whole RIFF
 * file, so a case can bend one part and keep the others well formed. The last two tests take
 * loaded clips further, through playback on the pumped test device and through the clip field of a
 * scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/SceneLoader.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavFile.h"
#include "tests/audio/AudioTestWorld.h"

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// The defaults describe 16-bit mono PCM at 44100 Hz, so a case names only the fields in which it
// differs. Designated initialisers must keep the order of declaration.
struct WavSpec {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    bool extensible = false;  // the real tag moves into the sub-format GUID
};

// A growing byte buffer whose methods return the object itself, so that a layout reads as one
// chain in file order.
struct Bytes {
    std::vector<uint8_t> bytes;
    Bytes& tag(const char* fourCc) {
        bytes.insert(bytes.end(), fourCc, fourCc + 4);
        return *this;
    }
    // Takes a wider number but keeps only its low 16 bits, low byte first: 0xFFFE is stored as FE
    // FF. The bytes come from shifts, so the machine's own byte order plays no part.
    Bytes& u16(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Bytes& u32(uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    Bytes& add(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& chunk(const char* fourCc, const std::vector<uint8_t>& body) {
        tag(fourCc).u32(static_cast<uint32_t>(body.size())).add(body);
        // RIFF chunks start at even offsets. The padding byte is not counted in the size field: a
        // body of 3 bytes is announced as 3 and takes up 4.
        if (body.size() % 2) bytes.push_back(0);
        return *this;
    }
};

std::vector<uint8_t> fmtBody(const WavSpec& s) {
    Bytes fmt;
    // Whole bytes in one sample frame: 16-bit stereo gives 2 * 16 / 8 = 4. The division rounds
    // down, so 4-bit mono gives 0, which only the refused ADPCM case uses.
    const uint16_t frameBytes = static_cast<uint16_t>(s.channels * s.bits / 8);
    fmt.u16(s.extensible ? 0xFFFE : s.tag)
        .u16(s.channels)
        .u32(s.rate)
        .u32(s.rate * frameBytes)
        .u16(frameBytes)
        .u16(s.bits);
    if (s.extensible) {
        // The 22 extra bytes are the valid bits (2), the channel mask (4) and the sub-format GUID
        // (16). With the count itself the body grows from 16 to 40 bytes. The GUID begins with the
        // real tag, and the fourteen bytes added next complete it.
        fmt.u16(22).u16(s.bits).u32(0).u16(s.tag);
        fmt.add({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    return fmt.bytes;
}

std::vector<uint8_t> riff(const Bytes& chunks) {
    // The RIFF size counts everything after itself, hence 4 more for the "WAVE" tag. One 16-bit
    // mono sample has chunks of 24 and 10 bytes, so the field says 38 and the file is 46 bytes
    // long.
    return Bytes{}.tag("RIFF").u32(static_cast<uint32_t>(chunks.bytes.size() + 4)).tag("WAVE").add(chunks.bytes).bytes;
}

std::vector<uint8_t> wav(const WavSpec& spec, const std::vector<uint8_t>& data) {
    return riff(Bytes{}.chunk("fmt ", fmtBody(spec)).chunk("data", data));
}

std::vector<uint8_t> pcm16(std::initializer_list<int16_t> samples) {
    Bytes out;
    // The cast to unsigned keeps the two's complement bits, so -32768 is written as 00 80.
    for (int16_t s : samples) out.u16(static_cast<uint16_t>(s));
    return out.bytes;
}

std::vector<uint8_t> float32(std::initializer_list<float> samples) {
    Bytes out;
    // The bit pattern is copied rather than the value converted, so the loader can be held to
    // exact equality.
    for (float s : samples) out.u32(std::bit_cast<uint32_t>(s));
    return out.bytes;
}

struct WavTest : ::testing::Test {
    // The folder carries the name of the running test, which keeps tests run side by side out of
    // each other's files. The destructor removes it with all it holds.
    fs::path dir = fs::temp_directory_path() /
                   (std::string("aisle_audio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    WavTest() { fs::create_directories(dir); }
    ~WavTest() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::path file = dir / name;
        // The stream is a temporary: it is flushed and closed when this statement ends, before a
        // caller opens the path. Binary mode keeps the bytes as they are, and an earlier file of
        // the same name is replaced.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

}  // namespace

TEST_F(WavTest, ReadsSixteenBitAndFloatMonoAndStereoAndSkipsOtherChunks) {
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int channels;
        int rate;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit mono",
         wav({.rate = 8000}, pcm16({0, 16384, -32768, 32767})),
         1,
         8000,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"16-bit stereo",
         wav({.channels = 2}, pcm16({16384, -16384, 8192, -8192})),
         2,
         44100,
         {0.5f, -0.5f, 0.25f, -0.25f}},
        {"float mono",
         wav({.tag = 3, .rate = 48000, .bits = 32}, float32({0.25f, -0.75f, 1.5f})),
         1,
         48000,
         {0.25f, -0.75f, 1.5f}},
        {"float stereo",
         wav({.tag = 3, .channels = 2, .bits = 32}, float32({0.1f, 0.2f, 0.3f, 0.4f})),
         2,
         44100,
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"extensible float", wav({.tag = 3, .bits = 32, .extensible = true}, float32({-0.5f})), 1, 44100, {-0.5f}},
        {"a list chunk of odd length first",
         riff(Bytes{}.chunk("LIST", {1, 2, 3}).chunk("fmt ", fmtBody({})).chunk("data", pcm16({-16384}))),
         1,
         44100,
         {-0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavLoadResult loaded = loadWav(write("clip.wav", c.file));
        ASSERT_TRUE(loaded.clip) << loaded.error;
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.clip->channels(), c.channels);
        EXPECT_EQ(loaded.clip->sampleRate(), c.rate);
        // A frame is one sample for each channel, so the four samples of a stereo case are two
        // frames.
        EXPECT_EQ(loaded.clip->frames(), static_cast<int64_t>(c.samples.size()) / c.channels);
        // Exact comparison is sound because 16-bit samples are divided by 32768, a power of two:
        // 16384 becomes 0.5 and 32767 stays just below 1. Float samples come through untouched,
        // even 1.5, which is beyond full scale.
        EXPECT_EQ(std::vector<float>(loaded.clip->samples().begin(), loaded.clip->samples().end()), c.samples);
    }
}

TEST_F(WavTest, ABadFileIsOneLineNamingTheFile) {
    const std::vector<uint8_t> good = wav({}, pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The headers of the good file take 12 + 8 + 16 + 8 = 44 bytes, followed by 20 bytes of data.
    // Cutting at 50 leaves 6 bytes of data, and cutting at 26 leaves 6 of the fmt body, while the
    // size fields still announce the full lengths.
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(size)); };
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"big-endian RIFX",
         [&] {
             auto f = good;
             std::memcpy(f.data(), "RIFX", 4);
             return f;
         }(),
         "not a RIFF WAVE file"},
        {"RIFF but not WAVE",
         [&] {
             auto f = good;
             std::memcpy(f.data() + 8, "AVI ", 4);
             return f;
         }(),
         "not a RIFF WAVE file"},
        {"data cut short", cut(44 + 6), "truncated: the \"data\" chunk needs 20 bytes, 6 remain"},
        {"fmt cut short", cut(12 + 8 + 6), "truncated: the \"fmt \" chunk needs 16 bytes, 6 remain"},
        {"fmt too small", riff(Bytes{}.chunk("fmt ", std::vector<uint8_t>(14))),
         "the fmt chunk holds 14 bytes, 16 are needed"},
        {"data before fmt", riff(Bytes{}.chunk("data", pcm16({1})).chunk("fmt ", fmtBody({}))),
         "no fmt chunk before the data"},
        {"no data", riff(Bytes{}.chunk("fmt ", fmtBody({}))), "no data chunk"},
        {"8-bit PCM", wav({.bits = 8}, {1, 2}),
         "unsupported sample format 8-bit PCM; 16-bit PCM and 32-bit float are read"},
        {"24-bit PCM", wav({.bits = 24}, {1, 2, 3}),
         "unsupported sample format 24-bit PCM; 16-bit PCM and 32-bit float are read"},
        {"64-bit float", wav({.tag = 3, .bits = 64}, std::vector<uint8_t>(8)),
         "unsupported sample format 64-bit float; 16-bit PCM and 32-bit float are read"},
        {"ADPCM", wav({.tag = 2, .bits = 4}, {1, 2}),
         "unsupported sample format tag 2; 16-bit PCM and 32-bit float are read"},
        {"six channels", wav({.channels = 6}, std::vector<uint8_t>(12)),
         "unsupported channel count 6; mono and stereo are read"},
        {"zero rate", wav({.rate = 0}, pcm16({1})), "bad sample rate 0 Hz"},
        {"half a stereo frame", wav({.channels = 2}, pcm16({1, 2, 3})),
         "the data chunk holds 6 bytes, not whole 4-byte frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write("bad.wav", c.file);
        const WavLoadResult loaded = loadWav(file);
        EXPECT_FALSE(loaded.clip);
        // The whole text is compared, so rewording a message in the loader means changing it here
        // as well.
        EXPECT_EQ(loaded.error, file.string() + ": " + c.message);
    }
    const fs::path missing = dir / "missing.wav";
    EXPECT_EQ(loadWav(missing).error, missing.string() + ": cannot open for reading: No such file or directory");
    // This device opens without trouble and never reaches an end, so the kind of file has to be
    // checked before its contents are read.
    EXPECT_EQ(loadWav("/dev/zero").error, "/dev/zero: not a regular file") << "refused, not read for ever";
}

TEST_F(WavTest, AClipAtHalfTheOutputRatePlaysForTwiceItsFrames) {
    // Every sample is 0x4040, about 0.5, so a zero in the output can only mean that the clip is
    // not sounding.
    std::vector<uint8_t> data(2 * 1024, 0x40);  // 1024 frames of 16-bit mono
    const WavLoadResult loaded = loadWav(write("low.wav", wav({.rate = 22050}, data)));
    ASSERT_TRUE(loaded.clip) << loaded.error;
    AudioTestWorld t;
    t.listener();
    AudioSource& source = t.source(loaded.clip);
    // Nothing calls play on the source: the step alone has to get it going before the first pump.
    t.world.step(0.02);
    EXPECT_FALSE(silent(t.device.pump()));
    EXPECT_TRUE(source.isPlaying());
    const std::vector<float> second = t.device.pump();
    EXPECT_NE(second.back(), 0.0f);  // 2048 output frames: the second block is full to its end
    // At 22050 Hz the 1024 frames stretch over 2048 at the output, exactly two blocks. The source
    // must therefore still play after the first pump and have stopped after the second.
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(WavTest, AClipFieldOfASceneLoadsTheFileAndABadFileFailsTheLoadNamingIt) {
    write("tone.wav", wav({}, pcm16({100, 200, 300})));
    const fs::path bad = write("bad.wav", {'n', 'o', 'p', 'e'});
    World world({.scenesDirectory = dir, .consoleLog = false});
    // The scene text names its component by type, so the audio types have to be known to the world
    // before a scene is loaded.
    registerAudioTypes(world.types());
    auto scene = [&](const char* clip) {
        return std::string(R"({"objects": [{"name": "Speaker", "components": [)") +
               R"({"type": "AudioSource", "clip": ")" + clip + R"(", "volume": 0.5, "loop": true}]}]})";
    };

    // The clip is given as a bare file name and is found through the scenes directory, which is
    // the folder the files were written to.
    SceneLoadResult loaded = loadSceneText(world, scene("tone.wav"), "Shop.json");
    ASSERT_TRUE(loaded.scene) << loaded.error;
    const auto* source = loaded.scene->find("Speaker")->getComponent<AudioSource>();
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->frames(), 3);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    // The scene text does not mention this field, so its default has to survive the load.
    EXPECT_TRUE(source->playOnAwake);

    SceneLoadResult failed = loadSceneText(world, scene("bad.wav"), "Shop.json");
    EXPECT_FALSE(failed.scene);
    EXPECT_THAT(failed.error, ::testing::StartsWith("Shop.json"));
    EXPECT_THAT(failed.error, ::testing::HasSubstr("AudioSource.clip"));
    // The message narrows from the scene to the field and ends with the loader's own error, which
    // holds the full path of the clip.
    EXPECT_THAT(failed.error, ::testing::EndsWith(bad.string() + ": not a RIFF WAVE file"));
}
