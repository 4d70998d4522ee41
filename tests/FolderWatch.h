#pragma once
// Waits, without polling or sleeping, for a name to appear in a folder (inotify): a file made in it or
// renamed into it. Watching starts when the watch is made, so a test makes it before it starts what writes.

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch() { ::close(fd_); }

    // Blocks until a name for which `wanted` holds appears; the names that appeared before it are passed over.
    std::string await(const std::function<bool(const std::string&)>& wanted) {
        for (;;) {
            while (!appeared_.empty()) {
                std::string name = appeared_.front();
                appeared_.pop_front();
                if (wanted(name)) return name;
            }
            if (!readEvents()) return {};
        }
    }
    std::string await(const std::string& name) {
        return await([&](const std::string& appeared) { return appeared == name; });
    }

private:
    bool readEvents() {
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        ssize_t got = 0;
        while ((got = ::read(fd_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            appeared_.emplace_back(event->len > 0 ? event->name : "");
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        return got > 0;
    }

    int fd_;
    std::deque<std::string> appeared_;
};
