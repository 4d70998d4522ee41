#include "session/run/OutOfMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace session {

namespace {

// Enough for a failure's messages and visit.json; small beside what a run holds.
constexpr size_t kReserveBytes = size_t{16} << 20;

std::atomic<void*> reserve{nullptr};
std::atomic<bool> ranOut{false};
std::string failed;  // what markOutOfMemory() was told failed

// Any thread's allocation can fail: only atomics here.
void onAllocationFailed() {
    ranOut.store(true);
    std::free(reserve.exchange(nullptr));
    throw std::bad_alloc();
}

std::optional<rlim_t> addressSpaceLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return limit.rlim_cur;
}

}  // namespace

void prepareForOutOfMemory() {
    // Each thread that allocates gets a malloc arena that reserves 64 MiB of address space; with the graphics
    // driver's threads (one per processor) that is gigabytes, most of a limit, for memory never used.
    if (addressSpaceLimit()) ::mallopt(M_ARENA_MAX, 2);
    std::free(reserve.exchange(std::malloc(kReserveBytes)));
    std::set_new_handler(onAllocationFailed);
}

bool memoryRanOut() { return ranOut.load(); }

void markOutOfMemory(std::string what) {
    ranOut.store(true);
    std::free(reserve.exchange(nullptr));
    if (failed.empty()) failed = std::move(what);
}

std::string outOfMemoryMessage() {
    std::string message = kOutOfMemory;
    if (!failed.empty()) message += ": " + failed;
    if (const std::optional<rlim_t> limit = addressSpaceLimit())
        message += fmt::format("{} the address space is limited to {} MiB (ulimit -v)", failed.empty() ? ":" : ";",
                               *limit >> 20);
    return message;
}

bool addressSpaceFree(uint64_t bytes) {
    // Address space only: no memory is committed, and the limit counts it all the same.
    void* probe = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    ::munmap(probe, bytes);
    return true;
}

std::string failureText(const std::exception& failure) {
    return dynamic_cast<const std::bad_alloc*>(&failure) ? kOutOfMemory : failure.what();
}

}  // namespace session
