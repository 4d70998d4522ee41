/*
 * Checks reading a whole file into memory under a byte limit, from regular files, pipes, links,
 * folders and devices. The three readers differ in what they accept: readFileBytes also takes
 * pipes, readRegularFileBytes takes a link to a regular file but no pipe, and
 * readUnlinkedFileBytes refuses the link as well. Anonymous pipes are passed as /dev/fd paths, so
 * they go through the same call as named files.
 */
#include "codec/FileBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "tests/ScratchFolder.h"

namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(FileBytes, APipeIsReadToItsEndWhateverTheFileSystemSaysItsSizeIs) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string written(300 * 1024, 'v');  // more than a pipe holds, so the writer waits for the reader
    std::thread writer([&] {
        for (size_t at = 0; at < written.size();) {
            // A write may take just part of what it is given, so the loop moves on by the count
            // returned.
            const ssize_t put = ::write(ends[1], written.data() + at, written.size() - at);
            // Leaving the loop on an error still closes the write end; the reader then sees the
            // end of the data and the comparison fails instead of the test hanging.
            if (put <= 0) break;
            at += static_cast<size_t>(put);
        }
        ::close(ends[1]);
    });
    // A pipe reports no useful size, so the reader must go on until the end of the data, which
    // comes when the writer closes its end.
    const auto bytes = codec::readFileBytes("/dev/fd/" + std::to_string(ends[0]), 1 << 20);
    // The join stands before the assertion: returning from the test with a joinable thread would
    // terminate the program.
    writer.join();
    ::close(ends[0]);
    ASSERT_TRUE(bytes) << bytes.error().message();
    EXPECT_EQ(text(bytes.value()), written);
}

TEST(FileBytes, ANamedPipeNobodyWritesToReadsAsEmptyAtOnce) {
    ScratchFolder folder("file-bytes-fifo");
    const auto fifo = folder.path() / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A blocking open would wait here for a writer that never comes.
    const auto bytes = codec::readFileBytes(fifo, 1 << 20);
    ASSERT_TRUE(bytes) << bytes.error().message();
    EXPECT_TRUE(bytes.value().empty());
}

TEST(FileBytes, MoreThanTheLimitIsRefusedFromAFileAndFromAPipe) {
    ScratchFolder folder("file-bytes-limit");
    const auto file = folder.path() / "eleven.txt";
    // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
    // before it is read.
    std::ofstream(file) << "eleven byte";
    // The limit is inclusive: 11 bytes pass a limit of 11 and fail one of 10.
    const auto fits = codec::readFileBytes(file, 11);
    ASSERT_TRUE(fits);
    EXPECT_EQ(text(fits.value()), "eleven byte");
    const auto over = codec::readFileBytes(file, 10);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message(), file.string() + ": larger than the 10 bytes it may have");

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Eleven bytes fit into the pipe's own buffer, so no writer thread is needed this time.
    ASSERT_EQ(::write(ends[1], "eleven byte", 11), 11);
    ::close(ends[1]);
    const auto piped = codec::readFileBytes("/dev/fd/" + std::to_string(ends[0]), 10);
    ::close(ends[0]);
    ASSERT_FALSE(piped);
    EXPECT_NE(piped.error().reason.find("larger than the 10 bytes"), std::string::npos) << piped.error().message();
}

TEST(FileBytes, AnUnlinkedRegularFileIsReadAndAnythingElseIsRefusedUnread) {
    ScratchFolder folder("file-bytes-regular");
    std::ofstream(folder.path() / "visit.json") << "{}";
    const auto read = codec::readUnlinkedFileBytes(folder.path() / "visit.json", 1 << 20);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(text(read.value()), "{}");

    std::filesystem::create_symlink(folder.path() / "visit.json", folder.path() / "link.json");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path() / "folder.json");
    // /dev/zero has no end, so reading it would run into the limit; the reason given here shows
    // that it was refused for its type.
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder.path() / "link.json", "a symbolic link, which is not followed"},
        {folder.path() / "pipe.json", "not a regular file"},
        {folder.path() / "folder.json", "cannot read: Is a directory"},
        {"/dev/zero", "not a regular file"},
        {folder.path() / "missing.json", "cannot open for reading: No such file or directory"},
    };
    for (const auto& [path, reason] : refused) {
        const auto bytes = codec::readUnlinkedFileBytes(path, 1 << 20);
        ASSERT_FALSE(bytes) << path;
        EXPECT_EQ(bytes.error().message(), path.string() + ": " + reason);
    }
    EXPECT_FALSE(codec::readUnlinkedFileBytes(folder.path() / "visit.json", 1)) << "the limit holds too";

    // An asset may be a link to a regular file, never a pipe.
    const auto linked = codec::readRegularFileBytes(folder.path() / "link.json", 1 << 20);
    ASSERT_TRUE(linked) << linked.error().message();
    EXPECT_EQ(text(linked.value()), "{}");
    const auto piped = codec::readRegularFileBytes(folder.path() / "pipe.json", 1 << 20);
    ASSERT_FALSE(piped);
    EXPECT_EQ(piped.error().message(), (folder.path() / "pipe.json").string() + ": not a regular file");
}
