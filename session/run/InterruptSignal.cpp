#include "session/run/InterruptSignal.h"

#include <atomic>
#include <cassert>
#include <csignal>

#include <fmt/format.h>

namespace session {
namespace {

// A handler may touch only lock-free atomics.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};
bool installed = false;

extern "C" void onSignal(int number) { received.store(number, std::memory_order_relaxed); }

}  // namespace

InterruptSignal::InterruptSignal() {
    assert(!installed && "session::InterruptSignal::InterruptSignal(): one lives at a time");
    received.store(0);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
    installed = true;
}

InterruptSignal::~InterruptSignal() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    installed = false;
}

bool InterruptSignal::raised() { return received.load(std::memory_order_relaxed) != 0; }

std::string InterruptSignal::visitEndsAfter(uint64_t frames) {
    return fmt::format("{} after frame {}: the visit ends here", signal() == SIGTERM ? "terminated" : "interrupted",
                       frames);
}

int InterruptSignal::signal() { return received.load(std::memory_order_relaxed); }

}  // namespace session
