#include "util/ThreadPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>

namespace util {

// A loop shared by the caller and the workers that help it: indices are claimed one at a time, and the
// last one to finish wakes the caller. A helper that arrives after every index is claimed leaves
// without touching the task, which may be gone by then.
struct ThreadPool::Loop {
    const std::function<void(size_t)>* task = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};

    void run() {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*task)(i);
            if (done.fetch_add(1) + 1 == count) done.notify_all();
        }
    }

    void waitUntilDone() {
        for (size_t seen = done.load(); seen != count; seen = done.load()) done.wait(seen);
    }
};

ThreadPool::ThreadPool(int workers) {
    try {
        for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No room for another thread's stack: the caller takes every index the workers do not, so the pool
        // works with the workers it has. Thrown on, the workers started would wait on a pool that is gone.
    }
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::forEach(size_t count, const std::function<void(size_t)>& task) {
    if (count == 0) return;
    auto loop = std::make_shared<Loop>();
    loop->task = &task;
    loop->count = count;
    const size_t helpers = std::min(workers_.size(), count - 1);
    if (helpers > 0) {
        {
            const std::lock_guard lock(mutex_);
            queue_.insert(queue_.end(), helpers, loop);
        }
        wake_.notify_all();
    }
    loop->run();
    loop->waitUntilDone();
}

std::shared_ptr<ThreadPool::Loop> ThreadPool::nextLoop() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return nullptr;
    std::shared_ptr<Loop> loop = std::move(queue_.front());
    queue_.pop_front();
    return loop;
}

void ThreadPool::work() {
    while (std::shared_ptr<Loop> loop = nextLoop()) loop->run();
}

int ThreadPool::usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&cores));
}

ThreadPool& ThreadPool::shared() {
    static ThreadPool pool(usableCores() - 1);
    return pool;
}

}  // namespace util
