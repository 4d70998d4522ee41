#include "capture/ImageFileName.h"

#include <gtest/gtest.h>

namespace QuorToolKit {
namespace {

struct BaseNameCase {
    const char* name;
    const char* prefix;
    engine::LocalDateTime time;
    const char* expected;
};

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
    int imageFormat;
    const char* expected;
};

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
        const std::string folder = ImageFolder(PrefixedSaveImagePath(c.saveImagePath));
        EXPECT_EQ(ImageFilePath(folder, base, static_cast<ImageFormat>(c.imageFormat)), c.expected);
    }
}

TEST(ImageFileName, AnEmptyFolderAtCaptureTimeFallsBackBesideTheDataFolder) {
    EXPECT_EQ(ImageFolder(""), "QuorCaptureFiles/..");
    EXPECT_EQ(ImageFilePath(ImageFolder(""), "Shop", ImageFormat::PNG), "QuorCaptureFiles/../Shop.png");
}

}  // namespace
}  // namespace QuorToolKit
