// The game's side of its back-end (coastique-server): JSON requests on the
// engine's HTTP worker, answers sorted into the error kinds the services
// tell apart. Answers are delivered by Poll(), which the service that owns
// the client calls once per frame, so every callback runs on the main
// thread.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::platform {
class HttpClient;
}

namespace game {

enum class BackendError {
  None,
  Validation,      // a key or value the back-end refuses
  RateLimit,       // too many requests; try later
  CloudSave,       // the back-end's storage failed
  Authentication,  // no valid sign-in
  Request,         // no answer, or an answer that makes no sense
};

const char* BackendErrorName(BackendError e);

struct BackendReply {
  BackendError error = BackendError::None;
  int status = 0;
  nlohmann::json body;  // the answer's JSON (an object) when it succeeded
  std::string message;  // what went wrong, for the log
  bool Ok() const { return error == BackendError::None; }
};

class BackendClient {
 public:
  // "http://host:port" for "host:port"; a URL stays as it is (without a
  // trailing path). Empty for an empty address.
  static std::string BaseUrl(const std::string& address);

  explicit BackendClient(const std::string& address, int timeoutMs = 5000);
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // `body` is sent for a POST; `bearer` signs the request.
  void Call(const std::string& method, const std::string& path, const nlohmann::json& body, const std::string& bearer,
            std::function<void(const BackendReply&)> done);
  int Poll();
  int InFlight() const;
  bool WaitAnswered(int timeoutMs) const;
  const std::string& Url() const { return url_; }

 private:
  std::string url_;
  std::unique_ptr<engine::platform::HttpClient> http_;
};

}  // namespace game
