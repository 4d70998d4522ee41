/*
 * Takes images to disk and back through the PNG, JPEG and BMP codecs and checks the successes and
 * the failures. Writing picks the format from the file name, while reading goes by the first bytes
 * of the content. The failure cases share one table and one test body: each runs in a fresh folder
 * with the same prepared inputs, must yield a single-line FileError that names the file, and must
 * leave the folder's entries as they were.
 */
#include "codec/ImageFile.h"

#include "codec/BmpEncoder.h"
#include "codec/JpegDecoder.h"
#include "codec/JpegEncoder.h"
#include "codec/PngDecoder.h"
#include "codec/PngEncoder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <functional>

namespace codec::test {
namespace {

// One file name and the first bytes that a file written under it must have.
struct FormatCase {
    const char* name;
    std::string file;
    std::vector<uint8_t> signature;
};

// The extension is matched without regard to case. The last name has 251 + 4 = 255 characters, the
// usual limit for one name, so a temporary name made by adding to it would be too long to create.
const FormatCase kFormatCases[] = {
    {"Png", "shot.png", {0x89, 'P', 'N', 'G'}},
    {"PngInCapitals", "SHOT.PNG", {0x89, 'P', 'N', 'G'}},
    {"Jpg", "shot.jpg", {0xff, 0xd8, 0xff}},
    {"Jpeg", "shot.Jpeg", {0xff, 0xd8, 0xff}},
    {"Bmp", "shot.bmp", {'B', 'M'}},
    {"NameAtTheLengthLimit", std::string(251, 'n') + ".png", {0x89, 'P', 'N', 'G'}},
};

class WriteByExtension : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WriteByExtension, WritesTheFormatTheNameSays) {
    const ScratchFolder folder;
    const Image original = gradient(9, 4, true);
    ASSERT_TRUE(succeeded(writeImage(original, folder / GetParam().file)));

    const std::vector<uint8_t> bytes = readBytes(folder / GetParam().file);
    ASSERT_GE(bytes.size(), GetParam().signature.size());
    EXPECT_TRUE(std::equal(GetParam().signature.begin(), GetParam().signature.end(), bytes.begin()));
    // The tolerance is there for JPEG, which loses some colour; the same bound serves all the
    // formats.
    EXPECT_LT(meanColourError(original, stbDecode(bytes)), 6.0);
    // The name must appear exactly as given, capitals included, with no temporary file next to it.
    EXPECT_EQ(folder.entries(), std::set<std::string>{GetParam().file});
}

INSTANTIATE_TEST_SUITE_P(Formats, WriteByExtension, ::testing::ValuesIn(kFormatCases), kCaseName);

TEST(ReadImage, RecognisesTheFormatByContentNotName) {
    const ScratchFolder folder;
    const Image original = gradient(6, 7, true);
    // The format-specific writers are called directly, because writeImage would follow the
    // extension and the names could not disagree with the content.
    ASSERT_TRUE(succeeded(writePng(original, folder / "really-a-png.jpg")));
    ASSERT_TRUE(succeeded(writeJpeg(original, folder / "really-a-jpeg.png")));

    EXPECT_TRUE(samePixels(original, valueOf(readImage(folder / "really-a-png.jpg"))));
    EXPECT_LT(meanColourError(original, valueOf(readImage(folder / "really-a-jpeg.png"))), 6.0);
}

TEST(WriteImage, ReplacesAnExistingFile) {
    const ScratchFolder folder;
    ASSERT_TRUE(succeeded(writeImage(gradient(5, 5), folder / "shot.png")));
    // The second image differs in size and has alpha, so pixels left over from the first could not
    // pass for it.
    const Image second = gradient(3, 2, true);
    ASSERT_TRUE(succeeded(writeImage(second, folder / "shot.png")));
    EXPECT_TRUE(samePixels(second, valueOf(readPng(folder / "shot.png"))));
}

TEST(WriteImage, AFailedWriteLeavesTheOldFileAsItWas) {
    const ScratchFolder folder;
    ASSERT_TRUE(succeeded(writeImage(gradient(5, 5), folder / "shot.png")));
    const std::vector<uint8_t> before = readBytes(folder / "shot.png");
    // An empty image cannot be encoded, which makes the write fail while a good file already
    // stands at the target.
    EXPECT_FALSE(writeImage(Image(), folder / "shot.png"));
    EXPECT_EQ(readBytes(folder / "shot.png"), before);
}

// Every case runs in a folder that already holds these inputs; a failure must add nothing to it.
void putInputs(const ScratchFolder& folder) {
    // Real encoded files are cut in half below. Their signatures survive, so readImage still picks
    // the matching decoder and the failure comes from there.
    const std::vector<uint8_t> png = valueOf(encodePng(gradient(32, 32)));
    const std::vector<uint8_t> jpeg = valueOf(encodeJpeg(gradient(32, 32)));
    writeBytes(folder / "truncated.png", std::span(png).first(png.size() / 2));
    writeBytes(folder / "truncated.jpg", std::span(jpeg).first(jpeg.size() / 2));
    // The garbage files begin like a PNG and a JPEG and then turn to nonsense, so a glance at the
    // first bytes is not enough to refuse them.
    writeBytes(folder / "garbage.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8});
    writeBytes(folder / "garbage.jpg", std::vector<uint8_t>{0xff, 0xd8, 0xff, 0, 0, 0});
    writeBytes(folder / "notes.txt", std::vector<uint8_t>{'h', 'i'});
    writeBytes(folder / "empty.png", std::vector<uint8_t>{});
    // A folder with an image's name serves both as a target that cannot be replaced and as an
    // input that cannot be read.
    std::filesystem::create_directory(folder / "folder.png");
}

Image tooNarrowStride() {
    Image image = gradient(4, 4);
    // Four pixels of four bytes need 16 bytes a row, so 15 is the largest stride that must be
    // refused.
    image.stride = 15;
    return image;
}

// One failing call. The action gets the scratch folder and returns the error, or nothing if the
// call succeeded, which the test counts as a failure.
struct ErrorCase {
    const char* name;
    const char* file;    // the file named in the message
    const char* reason;  // a part of the reason the message gives
    std::function<std::optional<FileError>(const ScratchFolder&)> action;
};

// Quality and compression level are tried one step outside each end of their ranges, and the JPEG
// width one pixel past the library's limit, so a bound that is off by one shows up. The writers
// for one format are called directly where the case needs its own options or an image that breaks
// the rules.
const ErrorCase kErrorCases[] = {
    {"FolderDoesNotExist", "missing/shot.png", "cannot open for writing: No such file or directory",
     [](const auto& f) { return errorOf(writeImage(gradient(2, 2), f / "missing/shot.png")); }},
    {"TargetIsAFolder", "folder.png", "cannot move the finished file into place: Is a directory",
     [](const auto& f) { return errorOf(writeImage(gradient(2, 2), f / "folder.png")); }},
    {"UnsupportedExtension", "shot.gif", "unsupported extension '.gif' (use .png, .jpg, .jpeg or .bmp)",
     [](const auto& f) { return errorOf(writeImage(gradient(2, 2), f / "shot.gif")); }},
    {"NoExtension", "shot", "no extension",
     [](const auto& f) { return errorOf(writeImage(gradient(2, 2), f / "shot")); }},
    {"EmptyPng", "shot.png", "the image is empty (0x0)",
     [](const auto& f) { return errorOf(writePng(Image(), f / "shot.png")); }},
    {"EmptyJpeg", "shot.jpg", "the image is empty (0x3)",
     [](const auto& f) { return errorOf(writeJpeg(Image(0, 3), f / "shot.jpg")); }},
    {"EmptyBmp", "shot.bmp", "the image is empty",
     [](const auto& f) { return errorOf(writeBmp(Image(), f / "shot.bmp")); }},
    {"StrideTooNarrow", "shot.bmp", "stride 15 is less than 16 bytes per row",
     [](const auto& f) { return errorOf(writeBmp(tooNarrowStride(), f / "shot.bmp")); }},
    {"TooFewPixels", "shot.png", "a 4x4 image needs 64 bytes of pixels, it has 63",
     [](const auto& f) {
         Image image = gradient(4, 4);
         // Dropping one byte leaves 63 of the 4 * 4 * 4 = 64 that the size calls for.
         image.pixels.pop_back();
         return errorOf(writePng(image, f / "shot.png"));
     }},
    {"JpegQualityZero", "shot.jpg", "JPEG quality 0 is outside 1 to 100",
     [](const auto& f) { return errorOf(writeJpeg(gradient(2, 2), f / "shot.jpg", {.quality = 0})); }},
    {"JpegQuality101", "shot.jpg", "JPEG quality 101 is outside 1 to 100",
     [](const auto& f) { return errorOf(writeJpeg(gradient(2, 2), f / "shot.jpg", {.quality = 101})); }},
    {"PngLevelNegative", "shot.png", "PNG compression level -1 is outside 0 to 9",
     [](const auto& f) { return errorOf(writePng(gradient(2, 2), f / "shot.png", {.compressionLevel = -1})); }},
    {"PngLevel10", "shot.png", "PNG compression level 10 is outside 0 to 9",
     [](const auto& f) { return errorOf(writePng(gradient(2, 2), f / "shot.png", {.compressionLevel = 10})); }},
    {"JpegTooLarge", "huge.jpg", "libjpeg: Maximum supported image dimension is 65500 pixels",
     [](const auto& f) { return errorOf(writeJpeg(gradient(65501, 1), f / "huge.jpg")); }},
    {"ReadMissingFile", "absent.png", "cannot open for reading: No such file or directory",
     [](const auto& f) { return errorOf(readImage(f / "absent.png")); }},
    {"ReadFolder", "folder.png", "cannot read: Is a directory",
     [](const auto& f) { return errorOf(readImage(f / "folder.png")); }},
    {"ReadEmptyFile", "empty.png", "neither a PNG nor a JPEG file",
     [](const auto& f) { return errorOf(readImage(f / "empty.png")); }},
    {"ReadTextFile", "notes.txt", "neither a PNG nor a JPEG file",
     [](const auto& f) { return errorOf(readImage(f / "notes.txt")); }},
    {"ReadCorruptPng", "garbage.png", "not a valid PNG file",
     [](const auto& f) { return errorOf(readPng(f / "garbage.png")); }},
    {"ReadTruncatedPng", "truncated.png", "not a valid PNG file",
     [](const auto& f) { return errorOf(readImage(f / "truncated.png")); }},
    {"ReadCorruptJpeg", "garbage.jpg", "not a valid JPEG file",
     [](const auto& f) { return errorOf(readJpeg(f / "garbage.jpg")); }},
    // libjpeg would pad a cut-off file with grey and only warn; a shelf photo missing its lower half is an error.
    {"ReadTruncatedJpeg", "truncated.jpg", "not a valid JPEG file: Premature end of JPEG file",
     [](const auto& f) { return errorOf(readImage(f / "truncated.jpg")); }},
};

class CodecFailure : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CodecFailure, IsOneFileErrorNamingTheFileAndLeavesNothingBehind) {
    const ScratchFolder folder;
    putInputs(folder);
    // The listing is taken after the inputs are in place, so any difference at the end comes from
    // the action.
    const std::set<std::string> before = folder.entries();
    const std::string path = (folder / GetParam().file).string();
    const std::optional<FileError> error = GetParam().action(folder);
    // This check is fatal because the lines below dereference the error.
    ASSERT_TRUE(error) << "no FileError";
    EXPECT_EQ(error->subject, path);
    const std::string message = error->message();
    // A search backwards from position 0 can match at the start alone, so this asks whether the
    // message begins with the path.
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    // The table may give just a part of the reason, since a library's own detail can follow it.
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // A target that was there before must still be listed, and neither a half-written nor a
    // temporary file may have joined it.
    EXPECT_EQ(folder.entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecFailure, ::testing::ValuesIn(kErrorCases), kCaseName);

// Data in memory has no path, so the message opens with the format and what was being done.
// decodeJpeg is also given a name by its caller, and that name takes the format's place.
TEST(InMemoryCodecFailure, TheMessageNamesTheFormat) {
    // Three bytes are too few for either format's signature, so both decoders must refuse them
    // without reading past the end.
    const std::vector<uint8_t> junk{1, 2, 3};
    const std::pair<std::optional<FileError>, std::string> cases[] = {
        {errorOf(encodePng(Image())), "PNG encoding: the image is empty (0x0)"},
        {errorOf(encodeJpeg(Image())), "JPEG encoding: the image is empty (0x0)"},
        {errorOf(encodeBmp(Image())), "BMP encoding: the image is empty (0x0)"},
        {errorOf(decodePng(junk)), "PNG data: not a valid PNG file"},
        {errorOf(decodeJpeg(junk, "shelf texture")), "shelf texture: not a valid JPEG file"},
        // Found by fuzzing: the header of a 134217728 x 1 picture, no pixels, took a minute to refuse.
        {errorOf(decodePng(std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,
                                                13,   'I', 'H', 'D', 'R',  0x08, 0,    0,    0,    0,    0,
                                                0,    1,   8,   2,   0,    0,    0,    0x25, 0xb6, 0xeb, 0x8d})),
         "PNG data: a 134217728x1 picture has a side longer than the 16384 pixels the decoder accepts"},
    };
    // The expected text is compared with the start of the message, which leaves room for a detail
    // from the library after it.
    for (const auto& [error, start] : cases) {
        ASSERT_TRUE(error) << "no FileError for " << start;
        EXPECT_EQ(error->message().rfind(start, 0), 0u) << error->message();
    }
}

}  // namespace
}  // namespace codec::test
