/*
 * Checks a buffered file appender against real files, links, pipes and devices. Appended bytes
 * wait in memory until a flush, a sync, a full buffer or the destructor hands them to the system,
 * and a failed write leaves them waiting. Opening keeps what the file held, while resuming first
 * cuts it to a given length and accepts regular files alone. The tests read the file back by its
 * path while the appender is still open, or after a scope has dropped it, to tell these cases
 * apart.
 */
#include "codec/AppendFile.h"

#include "tests/codec/TestImages.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string_view>

namespace codec::test {
namespace {

// The span is a view of the text and must not outlive it; the literals passed here last for the
// whole program.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Reads through the path and not through the appender, so bytes still in its buffer do not show
// up.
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
    // No flush comes first: sync has to write out the buffered bytes itself.
    ASSERT_TRUE(succeeded(file.sync()));
    EXPECT_EQ(textOf(folder / "events.log"), "first\nsecond\n");
}

TEST(AppendFile, KeepsWhatTheFileHeldAndFlushesWhenDropped) {
    const ScratchFolder folder;
    writeBytes(folder / "events.log", bytesOf("earlier run\n"));
    // The second pass reopens the file, so it also shows that the first pass's record is kept.
    for (const std::string_view record : {"one\n", "two\n"}) {
        Result<AppendFile> opened = AppendFile::open(folder / "events.log");
        ASSERT_TRUE(opened) << opened.error().message();
        // The moved-from object and this one are both destroyed at the end of the pass, yet the
        // record must reach the file exactly once.
        AppendFile moved = std::move(opened).value();
        ASSERT_TRUE(succeeded(moved.append(bytesOf(record))));
    }
    EXPECT_EQ(textOf(folder / "events.log"), "earlier run\none\ntwo\n");
}

TEST(AppendFile, AFullBufferGoesToTheOsWithoutAFlush) {
    const ScratchFolder folder;
    Result<AppendFile> opened = AppendFile::open(folder / "samples.raw");
    ASSERT_TRUE(opened) << opened.error().message();
    const std::vector<uint8_t> block(AppendFile::kBufferBytes, 0x5a);
    ASSERT_TRUE(succeeded(opened.value().append(block)));
    // The appender is still alive here, so its destructor cannot be what wrote the block.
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
    // The failed opens left nothing behind: neither the file nor its absent parent folder was
    // created.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"folder.log"});
}

TEST(AppendFile, AResumeCutsARegularFileAndRefusesLinksPipesAndDevices) {
    const ScratchFolder folder;
    writeBytes(folder / "recording.visit", bytesOf("kept\ncut off"));
    {
        // 5 is the length of "kept\n", so "cut off" goes. The inner scope drops the appender,
        // which writes "more\n" before the file is read.
        Result<AppendFile> resumed = AppendFile::resume(folder / "recording.visit", 5);
        ASSERT_TRUE(resumed) << resumed.error().message();
        ASSERT_TRUE(succeeded(resumed.value().append(bytesOf("more\n"))));
    }
    EXPECT_EQ(textOf(folder / "recording.visit"), "kept\nmore\n");

    writeBytes(folder / "elsewhere.visit", bytesOf("not ours\n"));
    std::filesystem::create_symlink(folder / "elsewhere.visit", folder / "link.visit");
    // Nobody reads this pipe. A blocking open for writing would wait for a reader; a non-blocking
    // one fails at once with the "No such device or address" expected below.
    ASSERT_EQ(::mkfifo((folder / "pipe.visit").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.visit");
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder / "link.visit", "a symbolic link, which is not followed"},
        {folder / "pipe.visit", "cannot open for appending: No such device or address"},
        {folder / "folder.visit", "cannot open for appending: Is a directory"},
        {"/dev/null", "not a regular file"},
    };
    for (const auto& [path, reason] : refused) {
        // A length of 0 would empty any file that was wrongly accepted, which the check on the
        // link's target below would reveal.
        const Result<AppendFile> resumed = AppendFile::resume(path, 0);
        ASSERT_FALSE(resumed) << path;
        EXPECT_EQ(resumed.error(), (FileError{path.string(), reason}));
    }
    EXPECT_EQ(textOf(folder / "elsewhere.visit"), "not ours\n") << "what a link points to is left alone";
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST(AppendFile, AFailedWriteKeepsItsBytesForTheNextFlush) {
    Result<AppendFile> opened = AppendFile::open("/dev/full");
    ASSERT_TRUE(opened) << opened.error().message();
    AppendFile& file = opened.value();
    // This succeeds even on a full device, because the record merely enters the buffer; the first
    // real write is the flush.
    ASSERT_TRUE(succeeded(file.append(bytesOf("record\n"))));
    const FileError full{"/dev/full", "cannot write: No space left on device"};
    EXPECT_EQ(errorOf(file.flush()), full);
    EXPECT_EQ(errorOf(file.sync()), full) << "the record still waits";
}

}  // namespace
}  // namespace codec::test
