/*
 * Checks how the path of a captured image is put together and which names may be part of it. A
 * prefix and a local time give the base name, the designer's sub-folder gives the folder, and the
 * two are joined with the extension of the format. The last tests cover names that would lead out
 * of the capture folder and the message that reports the first such setting.
 */
#include "capture/ImageFileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "capture/CaptureSettings.h"

namespace QuorToolKit {
namespace {

struct BaseNameCase {
    const char* name;
    const char* prefix;
    engine::LocalDateTime time;
    const char* expected;
};

// The time runs from year down to millisecond: {2019, 3, 3, 14, 5, 9, 42} gives
// 2019-03-03_14-05-09-042. The year is padded to four digits, the milliseconds to three and the
// rest to two.
constexpr BaseNameCase BaseNameCases[] = {
    {"EveryFieldPadded", "Shop", {2019, 3, 3, 14, 5, 9, 42}, "Shop_2019-03-03_14-05-09-042"},
    {"MidnightAndYearOne", "Shop", {1, 1, 1, 0, 0, 0, 0}, "Shop_0001-01-01_00-00-00-000"},
    {"LastMillisecondOfAYear", "Aisle 3", {2026, 12, 31, 23, 59, 59, 999}, "Aisle 3_2026-12-31_23-59-59-999"},
    {"EmptyPrefix", "", {2019, 3, 3, 14, 5, 9, 42}, "_2019-03-03_14-05-09-042"},
};

TEST(ImageFileName, BaseNameIsThePrefixAndTheLocalTimeWithZeroPaddedFields) {
    for (const BaseNameCase& c : BaseNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilenameBase(c.prefix, c.time), c.expected);
    }
}

struct PathCase {
    const char* name;
    const char* saveImagePath;  // as the designer set it, before the component starts
    // An int, so that the table can hold values outside the enum; the test casts it.
    int imageFormat;
    const char* expected;
};

// The folder and the base name are joined with a slash. An empty sub-folder leaves
// "QuorCaptureFiles/", which already ends in one, hence the double separator. Formats 3 and -1
// have no extension, so only the dot remains.
constexpr PathCase PathCases[] = {
    {"EmptySubFolderDoublesTheSeparator", "", 0, "QuorCaptureFiles//Shop_2019-03-03_14-05-09-042.png"},
    {"SubFolderJpeg", "Shelf", 1, "QuorCaptureFiles/Shelf/Shop_2019-03-03_14-05-09-042.jpg"},
    {"NestedSubFolderBmp", "Shelf/Left", 2, "QuorCaptureFiles/Shelf/Left/Shop_2019-03-03_14-05-09-042.bmp"},
    {"OutOfRangeFormatEndsInABareDot", "", 3, "QuorCaptureFiles//Shop_2019-03-03_14-05-09-042."},
    {"NegativeFormatEndsInABareDot", "", -1, "QuorCaptureFiles//Shop_2019-03-03_14-05-09-042."},
};

TEST(ImageFileName, FilePathIsThePrefixedFolderTheBaseNameAndTheExtension) {
    const std::string base = FilenameBase("Shop", {2019, 3, 3, 14, 5, 9, 42});
    for (const PathCase& c : PathCases) {
        SCOPED_TRACE(c.name);
        // The prefix goes on first, so even an empty setting reaches ImageFolder as a non-empty
        // path and does not take the fallback tested below.
        const std::string folder = ImageFolder(PrefixedSaveImagePath(c.saveImagePath));
        EXPECT_EQ(ImageFilePath(folder, base, static_cast<ImageFormat>(c.imageFormat)), c.expected);
    }
}

TEST(ImageFileName, AnEmptyFolderAtCaptureTimeFallsBackBesideTheDataFolder) {
    EXPECT_EQ(ImageFolder(""), "QuorCaptureFiles/..");
    EXPECT_EQ(ImageFilePath(ImageFolder(""), "Shop", ImageFormat::PNG), "QuorCaptureFiles/../Shop.png");
}

TEST(ImageFileName, ASceneNameStaysInsideTheCaptureFolderWithoutALeadingSlashOrADotDotStep) {
    // Only a whole ".." step counts, so "...", "..Shop" and "Shop.." pass. "Shelf/.." is refused
    // although it only leads back to the capture folder itself.
    const struct {
        const char* name;
        const char* sceneName;
        bool inside;
    } cases[] = {
        {"empty", "", true},
        {"a name", "Shop", true},
        {"a nested sub-folder", "Shelf/Left", true},
        {"dots inside names", "...", true},
        {"a name starting with dots", "..Shop", true},
        {"a name ending with dots", "Shop..", true},
        {"a dot step", "./Shelf", true},
        {"the parent", "..", false},
        {"up and away", "../../../../../../tmp/escaped", false},
        {"down then further up", "Shelf/../../escaped", false},
        {"a last step up", "Shelf/..", false},
        {"a doubled separator before the step up", "Shelf//../..", false},
        {"absolute", "/tmp/escaped", false},
        {"the root", "/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StaysInCaptureFolder(c.sceneName), c.inside);
    }
}

TEST(ImageFileName, TheFirstSettingThatLeavesTheFolderIsNamedWithItsValueQuoted) {
    CaptureSettings settings;
    settings.captureFileName = "Shop";
    settings.saveImagePath = "Shelf";
    EXPECT_EQ(CaptureFolderEscape(settings), std::nullopt);
    settings.saveImagePath = "../\x1b]0;x";
    const std::optional<std::string> folder = CaptureFolderEscape(settings);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->starts_with("Orbicap: saveImagePath \"../\\u001b]0;x\" would put files outside")) << *folder;
    // saveImagePath still leaves the folder, so this also shows that captureFileName is looked at
    // first.
    settings.captureFileName = "/tmp/Shop";
    const std::optional<std::string> name = CaptureFolderEscape(settings);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->starts_with("Orbicap: captureFileName \"/tmp/Shop\"")) << *name;
}

}  // namespace
}  // namespace QuorToolKit
