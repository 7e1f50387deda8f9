#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net::http {

enum class HttpRequestState {
    Initial,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};

// A finished request's answer. Header names match regardless of case; a name may repeat.
struct HttpResponse {
    long StatusCode = 0;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::vector<std::uint8_t> Body;

    bool HasHeader(std::string_view name) const;
    // The first value under the name, or none.
    std::optional<std::string> FirstHeaderValue(std::string_view name) const;
    bool IsSuccess() const { return (StatusCode >= 200 && StatusCode < 300) || StatusCode == 304; }
};

class HttpClient;

// One HTTP request. Fill it on the main thread, Send it, then read State() once per frame: the
// transfer runs on the client's worker thread, and the outcome is published once, atomically, when
// the request has come to an end. TLS peers are verified (certificate and host name).
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    explicit HttpRequest(std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return _url; }
    void SetMethod(std::string method) { _method = std::move(method); }
    const std::string& Method() const { return _method; }
    // Setting a name again replaces its value (names compared regardless of case).
    void SetHeader(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }
    std::optional<std::string> Header(std::string_view name) const;
    void SetBody(std::vector<std::uint8_t> body) { _body = std::move(body); }
    const std::vector<std::uint8_t>& Body() const { return _body; }
    // Whole-request limit; 0 leaves it unlimited.
    void SetTimeoutMilliseconds(std::int64_t ms) { _timeout_ms = ms; }
    std::int64_t TimeoutMilliseconds() const { return _timeout_ms; }
    // Limit for connecting; 0 keeps the client's default.
    void SetConnectTimeoutMilliseconds(std::int64_t ms) { _connect_timeout_ms = ms; }
    std::int64_t ConnectTimeoutMilliseconds() const { return _connect_timeout_ms; }

    // Hands the request to the shared client (or the given one). A request is sent at most once.
    void Send();
    void Send(HttpClient& client);
    void Abort();

    HttpRequestState State() const { return _state.load(std::memory_order_acquire); }
    bool IsDone() const;
    // Read these only once IsDone().
    const std::string& ErrorMessage() const { return _error; }
    const std::shared_ptr<HttpResponse>& Response() const { return _response; }

private:
    friend class HttpClient;
    void finish(HttpRequestState state, std::string error, std::shared_ptr<HttpResponse> response);
    void set_state(HttpRequestState state) { _state.store(state, std::memory_order_release); }

    std::string _url;
    std::string _method = "GET";
    std::vector<std::pair<std::string, std::string>> _headers;
    std::vector<std::uint8_t> _body;
    std::int64_t _timeout_ms = 0;
    std::int64_t _connect_timeout_ms = 0;
    HttpClient* _client = nullptr;
    std::atomic<HttpRequestState> _state = HttpRequestState::Initial;
    std::string _error;
    std::shared_ptr<HttpResponse> _response;
};

}  // namespace platform::net::http
