#include "util/ThreadPool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using util::ThreadPool;

namespace {

// How often each index ran.
std::vector<int> runCounts(ThreadPool& pool, size_t count) {
    // Sized up front because atomics can be neither copied nor moved, so the vector could not
    // grow.
    std::vector<std::atomic<int>> runs(count);
    pool.forEach(count, [&](size_t i) { runs[i].fetch_add(1); });
    std::vector<int> counts;
    for (const std::atomic<int>& r : runs) counts.push_back(r.load());
    return counts;
}

// The process's address space now, in bytes (VmSize in /proc/self/status).
rlim_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmSize:") {
            rlim_t kib = 0;
            status >> kib;
            return kib << 10;
        }
    }
    return 0;
}

}  // namespace

TEST(ThreadPool, RunsEveryIndexOnceWhateverTheWorkersAndCount) {
    for (int workers : {0, 1, 5}) {
        ThreadPool pool(workers);
        EXPECT_EQ(pool.threads(), workers + 1);
        // 0 returns at once, 1 asks for no helpers, 3 asks for at most two, and 1000 keeps all the
        // workers claiming.
        for (size_t count : {0u, 1u, 3u, 1000u}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, " << count << " indices");
            EXPECT_EQ(runCounts(pool, count), std::vector<int>(count, 1));
        }
    }
}

// Four callers and their nested loops outnumber the three workers. A thread inside a task claims
// the inner indices itself, so no loop depends on a free worker to finish.
TEST(ThreadPool, LoopsFromSeveralThreadsAndFromInsideATaskAllComplete) {
    ThreadPool pool(3);
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                pool.forEach(8, [&](size_t) { pool.forEach(5, [&](size_t) { total.fetch_add(1); }); });
        });
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(total.load(), 4 * 20 * 8 * 5);
}

TEST(ThreadPool, TheSharedPoolHasAThreadPerUsableCore) {
    EXPECT_GE(ThreadPool::usableCores(), 1);
    // The caller counts as one thread, so on a single core the shared pool has no workers and
    // threads() is still 1.
    EXPECT_EQ(ThreadPool::shared().threads(), ThreadPool::usableCores());
}

// With no address space for more thread stacks (ulimit -v), the pool starts the workers it can and its
// loops still run every index: 0 then, else what went wrong. Run in a process of its own.
namespace {

[[noreturn]] void runShortOfRoom() {
    // Room for the first stacks only, each 8 MiB or more.
    const rlimit limit{addressSpaceInUse() + (rlim_t{24} << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    std::vector<std::atomic<int>> runs(200);
    {
        ThreadPool pool(64);
        if (pool.threads() == 65) std::exit(2);
        pool.forEach(runs.size(), [&](size_t i) { runs[i].fetch_add(1); });
    }
    for (const std::atomic<int>& r : runs)
        if (r.load() != 1) std::exit(1);
    std::exit(0);
}

}  // namespace

TEST(ThreadPool, APoolShortOfRoomForItsWorkersWorksWithThoseItStarted) {
    EXPECT_EXIT(runShortOfRoom(), ::testing::ExitedWithCode(0), "");
}
