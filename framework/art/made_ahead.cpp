#include "framework/art/made_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace art::made_ahead {

struct Job {
  std::function<std::shared_ptr<void>()> make;
  std::atomic<bool> claimed{false};
  std::promise<std::shared_ptr<void>> promise;
  std::shared_future<std::shared_ptr<void>> made = promise.get_future().share();
  pid_t process = ::getpid();

  // Makes the asset and hands it to whoever waits; only the one that claimed the job calls it.
  std::shared_ptr<void> Make() {
    try {
      std::shared_ptr<void> asset = make();
      promise.set_value(asset);
      return asset;
    } catch (...) {
      promise.set_exception(std::current_exception());
      throw;
    }
  }
};

namespace {

// The jobs not yet taken by a worker. Never destroyed: the workers wait on it for the whole
// life of the process, past static destruction.
struct Workers {
  pid_t process = ::getpid();
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::weak_ptr<Job>> queue;
  bool started = false;

  void Run() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return !queue.empty(); });
        job = queue.front().lock();
        queue.pop_front();
      }
      if (job && !job->claimed.exchange(true)) {
        try {
          job->Make();
        } catch (...) {  // handed to the load that takes the job
        }
      }
    }
  }
};

// The process's workers. A forked child gets workers of its own and leaves its copy of the
// parent's alone: a worker may have held that copy's lock at the fork, and no worker of the
// child's will ever let it go. Only the thread that registers assets calls this.
Workers& TheWorkers() {
  static Workers* workers = nullptr;
  if (!workers || workers->process != ::getpid()) workers = new Workers;
  return *workers;
}

}  // namespace

std::shared_ptr<Job> Queue(std::function<std::shared_ptr<void>()> make) {
  auto job = std::make_shared<Job>();
  job->make = std::move(make);
  Workers& w = TheWorkers();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    w.queue.push_back(job);
    if (!w.started) {
      w.started = true;
#ifdef __EMSCRIPTEN__
      // No threads in a page that is not cross-origin isolated: each asset is made by the
      // first load that asks for it.
      return job;
#endif
      // A few: the tunes take milliseconds each, the pictures a fraction of one.
      const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
      for (unsigned i = 0; i < n; ++i) std::thread([&w] { w.Run(); }).detach();
    }
  }
  w.wake.notify_one();
  return job;
}

std::shared_ptr<void> Take(Job& job) {
  if (::getpid() != job.process) return job.make();  // a forked child: no workers here
  if (!job.claimed.exchange(true)) return job.Make();
  return job.made.get();
}

}  // namespace art::made_ahead
