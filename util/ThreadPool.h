#pragma once
// A small pool of worker threads for data-parallel loops: `forEach(n, task)` runs task(0) … task(n − 1)
// spread over the workers and the calling thread, and returns once every index has run. The caller
// always takes indices itself, so a loop completes even while every worker is busy with another
// caller's loop, and a task may start a loop of its own. Tasks must not throw.
//
// `shared()` is the process's pool: one thread per core the process may run on (its CPU affinity, so a
// run pinned with taskset uses only the pinned cores), the caller counting as one. A worker that cannot be
// started (too little memory for its stack) leaves the pool with those started before it. The workers are
// joined when the pool is destroyed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace util {

class ThreadPool {
public:
    explicit ThreadPool(int workers);  // workers besides the calling thread; 0 runs every loop on the caller
    ~ThreadPool();                     // lets queued loops finish their claimed indices and joins the workers
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }  // the workers and the caller
    void forEach(size_t count, const std::function<void(size_t)>& task);   // every index once; returns when done

    static ThreadPool& shared();  // the process's pool, one thread per usable core
    static int usableCores();     // the cores this process may run on, at least 1

private:
    struct Loop;

    void work();
    std::shared_ptr<Loop> nextLoop();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Loop>> queue_;  // one entry per worker asked to help with a loop
    bool stopping_ = false;
};

}  // namespace util
