// Requests to the back-end and the sorting of its answers.
#include "game/online/backend_client.h"

#include "engine/platform/http_client.h"

namespace game {

// Sends JSON requests to the back-end and turns each raw HTTP answer into a BackendReply with one
// error kind. Call() hands the request to the HTTP client along with a callback; when Poll()
// delivers the answer, Sort() classifies it and the caller's function receives the result.
// BaseUrl() reduces the configured address to a scheme and host before the client is built.
const char* BackendErrorName(BackendError e) {
  switch (e) {
    case BackendError::None:
      return "none";
    case BackendError::Validation:
      return "validation";
    case BackendError::RateLimit:
      return "rate limit";
    case BackendError::CloudSave:
      return "cloud save";
    case BackendError::Authentication:
      return "authentication";
    case BackendError::Request:
      return "request";
  }
  return "request";
}

namespace {

BackendReply Sort(const engine::platform::HttpResponse& r) {
  BackendReply out;
  out.status = r.status;
  // Without an answer there is no status or body to judge, so the transport's own error text goes
  // into the message.
  if (!r.Answered()) {
    out.error = BackendError::Request;
    out.message = "no answer from the back-end (" + r.error + ")";
    return out;
  }
  // Exceptions are switched off: malformed text gives a discarded value, which fails the
  // is_object() tests below.
  nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
  if (r.status >= 200 && r.status < 300) {
    // A success status is not enough: callers read the body as an object, so an array or plain
    // text becomes a Request error.
    if (body.is_discarded() || !body.is_object()) {
      out.error = BackendError::Request;
      out.message = "the back-end's answer is not JSON";
      return out;
    }
    out.body = std::move(body);
    return out;
  }
  // The kind named in the body is combined with the status in a fixed order. A 429 with no JSON
  // still becomes RateLimit with the message "the back-end answered 429", while kind "validation"
  // wins over the status.
  std::string kind;
  if (body.is_object() && body.contains("error") && body["error"].is_object()) {
    kind = body["error"].value("kind", "");
    out.message = body["error"].value("message", "");
  }
  if (out.message.empty()) out.message = "the back-end answered " + std::to_string(r.status);
  if (kind == "validation") {
    out.error = BackendError::Validation;
  } else if (kind == "rate_limit" || r.status == 429) {
    out.error = BackendError::RateLimit;
  } else if (kind == "cloud_save") {
    out.error = BackendError::CloudSave;
  } else if (kind == "authentication" || r.status == 401) {
    out.error = BackendError::Authentication;
  } else {
    out.error = BackendError::Request;
  }
  return out;
}

}  // namespace

std::string BackendClient::BaseUrl(const std::string& address) {
  std::string a = address;
  while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.erase(a.begin());
  while (!a.empty() && (a.back() == ' ' || a.back() == '\t' || a.back() == '/')) a.pop_back();
  if (a.empty()) return a;
  const auto scheme = a.find("://");
  if (scheme == std::string::npos) return "http://" + a;
  const auto path = a.find('/', scheme + 3);
  return path == std::string::npos ? a : a.substr(0, path);
}

BackendClient::BackendClient(const std::string& address, int timeoutMs)
    : url_(BaseUrl(address)), http_(std::make_unique<engine::platform::HttpClient>(url_, timeoutMs)) {}

// Defined here because the header only forward-declares HttpClient, and unique_ptr needs the
// complete type to delete it.
BackendClient::~BackendClient() = default;

void BackendClient::Call(const std::string& method, const std::string& path, const nlohmann::json& body,
                         const std::string& bearer, std::function<void(const BackendReply&)> done) {
  engine::platform::HttpRequest request;
  request.method = method;
  request.path = path;
  // A POST without a body still sends an empty JSON object; for other methods the body argument is
  // ignored.
  if (method == "POST") request.body = body.is_null() ? "{}" : body.dump();
  request.bearer = bearer;
  http_->Send(std::move(request), [done = std::move(done)](const engine::platform::HttpResponse& r) {
    if (done) done(Sort(r));
  });
}

int BackendClient::Poll() { return http_->Poll(); }
int BackendClient::InFlight() const { return http_->InFlight(); }
bool BackendClient::WaitAnswered(int timeoutMs) const { return http_->WaitAnswered(timeoutMs); }

}  // namespace game
