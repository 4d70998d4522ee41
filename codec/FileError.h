#pragma once
// The codec's one kind of runtime failure: the file at fault (or, for data in memory, the name it was given)
// and why, shown as the single line "subject: reason".

#include <filesystem>
#include <string>
#include <string_view>

namespace codec {

struct FileError {
    std::string subject;  // the path as given, or a name such as "PNG encoding" or a decoder's source
    std::string reason;   // e.g. "cannot open for writing: No such file or directory"

    std::string message() const;  // "subject: reason", the subject bounded and escaped (EchoText.h)
    bool operator==(const FileError&) const = default;

    // The OS's failure `error` (an errno value) while `doing` something to the file: "doing: OS text".
    static FileError fromErrno(const std::filesystem::path& path, std::string_view doing, int error);
};

}  // namespace codec
