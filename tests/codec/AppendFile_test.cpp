/*
 * Checks when bytes given to an AppendFile reach the file, by reading it back through its path
 * while it is still open. Records gather in a buffer and go out on a flush, a sync, a full buffer
 * or the destructor. Opening keeps the earlier content, and a failed open or write comes back as a
 * FileError with the path and the system's reason.
 */
#include "codec/AppendFile.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace codec::test {
namespace {

// The span points into the caller's text without copying it, so that text must outlive the use of
// the span.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string textOf(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(AppendFile, CreatesTheFileAndHandsRecordsToTheOsOnFlush) {
    const ScratchFolder folder;
    Result<AppendFile> opened = AppendFile::open(folder / "events.log");
    ASSERT_TRUE(opened) << opened.error().message();
    AppendFile& file = opened.value();
    ASSERT_TRUE(succeeded(file.append(bytesOf("first\n"))));
    EXPECT_EQ(textOf(folder / "events.log"), "") << "appended bytes wait for a flush";
    ASSERT_TRUE(succeeded(file.flush()));
    EXPECT_EQ(textOf(folder / "events.log"), "first\n");
    ASSERT_TRUE(succeeded(file.append(bytesOf("second\n"))));
    // No flush comes before this sync, so sync itself has to write out the waiting record.
    ASSERT_TRUE(succeeded(file.sync()));
    EXPECT_EQ(textOf(folder / "events.log"), "first\nsecond\n");
}

TEST(AppendFile, KeepsWhatTheFileHeldAndFlushesWhenDropped) {
    const ScratchFolder folder;
    writeBytes(folder / "events.log", bytesOf("earlier run\n"));
    // Each pass opens the file again, as a new run would, and appends one record that is left to
    // the destructor.
    for (const std::string_view record : {"one\n", "two\n"}) {
        Result<AppendFile> opened = AppendFile::open(folder / "events.log");
        ASSERT_TRUE(opened) << opened.error().message();
        // Both the moved-from object and the new owner are destroyed at the end of the pass. A
        // record written by both would show up twice in the text below.
        AppendFile moved = std::move(opened).value();
        ASSERT_TRUE(succeeded(moved.append(bytesOf(record))));
    }
    EXPECT_EQ(textOf(folder / "events.log"), "earlier run\none\ntwo\n");
}

TEST(AppendFile, AFullBufferGoesToTheOsWithoutAFlush) {
    const ScratchFolder folder;
    Result<AppendFile> opened = AppendFile::open(folder / "samples.raw");
    ASSERT_TRUE(opened) << opened.error().message();
    // The block is exactly as long as the buffer, the smallest append that fills it from empty.
    const std::vector<uint8_t> block(AppendFile::kBufferBytes, 0x5a);
    ASSERT_TRUE(succeeded(opened.value().append(block)));
    EXPECT_EQ(readBytes(folder / "samples.raw"), block);
}

TEST(AppendFile, AFileThatCannotBeOpenedNamesThePathAndTheReason) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder / "folder.log");
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "missing" / "events.log", "cannot open for appending: No such file or directory"},
        {folder / "folder.log", "cannot open for appending: Is a directory"},
    };
    for (const auto& [path, reason] : cases) {
        const Result<AppendFile> opened = AppendFile::open(path);
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.error(), (FileError{path.string(), reason}));
    }
    // The failed opens must not have created the missing folder or a file.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"folder.log"});
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST(AppendFile, AFailedWriteKeepsItsBytesForTheNextFlush) {
    Result<AppendFile> opened = AppendFile::open("/dev/full");
    ASSERT_TRUE(opened) << opened.error().message();
    AppendFile& file = opened.value();
    // This append succeeds although the device refuses writes, because seven bytes fit the buffer
    // and nothing is written yet.
    ASSERT_TRUE(succeeded(file.append(bytesOf("record\n"))));
    const FileError full{"/dev/full", "cannot write: No space left on device"};
    EXPECT_EQ(errorOf(file.flush()), full);
    // Had the failed flush dropped the record, sync would have nothing to write and could not
    // report the same error.
    EXPECT_EQ(errorOf(file.sync()), full) << "the record still waits";
}

}  // namespace
}  // namespace codec::test
