// The back-end's HTTP client on a worker thread. The HTTP library is
// included here only.
#include "engine/platform/http_client.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::platform {

// Carries requests from the calling thread to one worker and their answers back. Send queues a
// job; Run takes the oldest, performs it without holding the mutex and files the answer; Poll
// collects the answers and runs their callbacks on its own thread. The mutex guards both queues,
// the counters and `stopping`. One condition variable serves the worker waiting for jobs and
// WaitAnswered waiting for answers, so every signal uses notify_all.
struct HttpClient::Impl {
  struct Job {
    HttpRequest request;
    std::function<void(const HttpResponse&)> done;
  };
  struct Finished {
    HttpResponse response;
    std::function<void(const HttpResponse&)> done;
  };

  std::string baseUrl;
  int timeoutMs;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::deque<Job> queue;
  std::deque<Finished> finished;
  int inFlight = 0;  // sent, not yet polled
  int answered = 0;  // of those, with an answer waiting
  bool stopping = false;
  std::thread worker;

  // A method other than POST or DELETE goes out as GET. Without an answer, status stays 0 and
  // `error` holds the reason.
  HttpResponse Perform(httplib::Client& client, const HttpRequest& r) {
    httplib::Headers headers;
    if (!r.bearer.empty()) headers.emplace("Authorization", "Bearer " + r.bearer);
    httplib::Result result = r.method == "POST"     ? client.Post(r.path.c_str(), headers, r.body, "application/json")
                             : r.method == "DELETE" ? client.Delete(r.path.c_str(), headers)
                                                    : client.Get(r.path.c_str(), headers);
    HttpResponse out;
    if (!result) {
      out.error = httplib::to_string(result.error());
      return out;
    }
    out.status = result->status;
    out.body = result->body;
    return out;
  }

  void Run() {
    httplib::Client client(baseUrl);
    const time_t sec = timeoutMs / 1000;
    // 1500 ms becomes 1 s and 500000 µs.
    const time_t usec = (timeoutMs % 1000) * 1000;
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        // Checked before the queue, so stopping drops the jobs still waiting.
        if (stopping) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      // A bad base address still yields an answer, so the callback runs and the counters come out
      // even.
      HttpResponse response = client.is_valid() ? Perform(client, job.request) : HttpResponse{0, {}, "not an address"};
      {
        std::lock_guard lock(mutex);
        finished.push_back({std::move(response), std::move(job.done)});
        ++answered;
      }
      changed.notify_all();
    }
  }
};

HttpClient::HttpClient(std::string baseUrl, int timeoutMs) : impl_(std::make_unique<Impl>()) {
  impl_->baseUrl = std::move(baseUrl);
  impl_->timeoutMs = timeoutMs;
  // Started last: the worker reads baseUrl and timeoutMs without the lock.
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->changed.notify_all();
  // Waits for a request under way to end; the worker uses Impl, which must outlive it.
  impl_->worker.join();
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back({std::move(request), std::move(done)});
    ++impl_->inFlight;
  }
  impl_->changed.notify_all();
}

int HttpClient::Poll() {
  std::deque<Impl::Finished> ready;
  {
    std::lock_guard lock(impl_->mutex);
    // Taking the whole batch under the lock lets the callbacks run without it, so a callback may
    // call Send.
    ready.swap(impl_->finished);
    // With 3 sent and 2 answered, inFlight drops to 1 and answered to 0.
    impl_->inFlight -= static_cast<int>(ready.size());
    impl_->answered -= static_cast<int>(ready.size());
  }
  for (auto& f : ready)
    if (f.done) f.done(f.response);
  return static_cast<int>(ready.size());
}

int HttpClient::InFlight() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->inFlight;
}

bool HttpClient::WaitAnswered(int timeoutMs) const {
  std::unique_lock lock(impl_->mutex);
  // Returns at once when nothing is in flight (0 == 0). Poll lowers both counters equally, so it
  // never changes this comparison.
  return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return impl_->answered == impl_->inFlight; });
}

const std::string& HttpClient::BaseUrl() const { return impl_->baseUrl; }

}  // namespace engine::platform
