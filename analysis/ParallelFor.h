#pragma once
// Runs work(i) for every i below count on up to `threads` threads; each index runs once. The work writes
// its result into a slot of its own, so results stay in index order whatever the timing.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace analysis {

template <class Work>
void parallelFor(size_t count, unsigned threads, const Work& work) {
    std::atomic<size_t> next{0};
    const auto drain = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    std::vector<std::jthread> pool;
    const size_t helpers = std::min<size_t>(threads, count);
    for (size_t t = 1; t < helpers; ++t) pool.emplace_back(drain);
    drain();
}

}  // namespace analysis
