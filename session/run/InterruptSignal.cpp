#include "session/run/InterruptSignal.h"

#include <atomic>
#include <csignal>

#include <fmt/format.h>

namespace session {
namespace {

// A handler may touch only lock-free atomics.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};
int holders = 0;  // on the main thread only: a run held inside another (a test's) shares the outer one's

extern "C" void onSignal(int number) { received.store(number, std::memory_order_relaxed); }

}  // namespace

InterruptSignal::InterruptSignal() {
    if (holders++ > 0) return;
    received.store(0);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

InterruptSignal::~InterruptSignal() {
    if (--holders > 0) return;
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool InterruptSignal::raised() { return received.load(std::memory_order_relaxed) != 0; }

std::string InterruptSignal::visitEndsAfter(uint64_t frames) {
    return fmt::format("{} after frame {}: the visit ends here", signal() == SIGTERM ? "terminated" : "interrupted",
                       frames);
}

int InterruptSignal::signal() { return received.load(std::memory_order_relaxed); }

}  // namespace session
