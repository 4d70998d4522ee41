/*
 * Saves small generated images on a background thread and checks the file, the status and the log
 * lines that come out. Constructing the object starts the save, so there is no start call. Two
 * tests call waitYielding() before they look at running(), status() and the folder; the third
 * relies on the destructor to wait. Log lines go through the sink into an ImageLogQueue, which the
 * test drains afterwards.
 */
#include "capture/ImageSaveThread.h"

#include "tests/ScratchFolder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace QuorToolKit {
namespace {

// A set, because directory_iterator gives entries in no particular order.
std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(ImageSaveThread, SavesThePanoramaAndLogsThroughTheSink) {
    const ScratchFolder folder("capture-save");
    const codec::Image bitmap = codec::test::gradient(96, 48, true);
    const std::filesystem::path path = folder.path() / "Shop_2019-03-03_14-05-09-042.png";
    // Declared before the save so that it is destroyed after it: the thread may log through the
    // sink until it ends.
    ImageLogQueue log;

    const ImageSaveThread save(bitmap, PanoramaLayout::Mono, path, DrawingFormat::Png, log.sink());
    save.waitYielding();

    EXPECT_FALSE(save.running());
    EXPECT_TRUE(codec::test::succeeded(save.status()));
    EXPECT_EQ(log.drain(), std::vector<std::string>{"Saving equirectangular image"});
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{path.filename()});
    EXPECT_TRUE(codec::test::samePixels(bitmap, codec::test::stbDecode(codec::test::readBytes(path))));
}

TEST(ImageSaveThread, AFolderThatCannotBeWrittenIsOneErrorNamingThePathAndNoFile) {
    const ScratchFolder folder("capture-save-fail");
    // A regular file where the path needs a folder makes the save fail. The temporary stream
    // closes the file at the end of this statement.
    std::ofstream(folder.path() / "plain file") << "not a folder";
    const std::filesystem::path path = folder.path() / "plain file" / "Shop.jpg";
    ImageLogQueue log;

    const ImageSaveThread save(codec::test::gradient(16, 8), PanoramaLayout::Mono, path, DrawingFormat::Jpeg,
                               log.sink());
    save.waitYielding();

    EXPECT_FALSE(save.running());
    ASSERT_FALSE(save.status());
    EXPECT_EQ(save.status().error().subject, path.string());
    EXPECT_EQ(log.drain(), std::vector<std::string>{"Saving equirectangular image"});
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"plain file"});
}

TEST(ImageSaveThread, DroppingItWhileItRunsWaitsForTheFile) {
    const ScratchFolder folder("capture-save-drop");
    const std::filesystem::path path = folder.path() / "Shop.bmp";
    { const ImageSaveThread save(codec::test::gradient(512, 256), PanoramaLayout::Mono, path, DrawingFormat::Bmp, {}); }
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Shop.bmp"});
}

}  // namespace
}  // namespace QuorToolKit
