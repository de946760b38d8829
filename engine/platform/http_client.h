// Requests to the game's back-end without blocking the frame: a worker
// thread sends them one after the other, and their answers are handed to
// their callbacks on the thread that calls Poll() (the main thread, once
// per frame). Dropping the client stops the worker; callbacks of requests
// still queued then never run.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

struct HttpResponse {
  int status = 0;     // 0 when no answer arrived
  std::string body;   // the answer's body
  std::string error;  // why no answer arrived (connection refused, timed out...)
  bool Answered() const { return status != 0; }
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST or DELETE
  std::string path;            // "/v1/config"
  std::string body;            // JSON for a POST
  std::string bearer;          // sent as "Authorization: Bearer ..." when not empty
};

class HttpClient {
 public:
  // `baseUrl`: "http://host:port" (or https). `timeoutMs` bounds the
  // connection and each read.
  explicit HttpClient(std::string baseUrl, int timeoutMs = 5000);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
  // Runs the callbacks of the answers that have arrived; answers how many.
  int Poll();
  // Requests sent and not yet handed to Poll.
  int InFlight() const;
  // Waits up to `timeoutMs` until every request sent has an answer waiting
  // for Poll (for the last events at exit, and for tests).
  bool WaitAnswered(int timeoutMs) const;
  const std::string& BaseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
