#include "platform/net/http/HttpRequest.h"

#include "platform/net/http/HttpClient.h"
#include "platform/text/TextTools.h"

namespace platform::net::http {

using platform::text::EqualsIgnoreCaseAscii;

bool HttpResponse::HasHeader(std::string_view name) const {
    for (const auto& [key, value] : Headers)
        if (EqualsIgnoreCaseAscii(key, name)) return true;
    return false;
}

std::optional<std::string> HttpResponse::FirstHeaderValue(std::string_view name) const {
    for (const auto& [key, value] : Headers)
        if (EqualsIgnoreCaseAscii(key, name)) return value;
    return std::nullopt;
}

HttpRequest::HttpRequest(std::string url) : _url(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [key, kept] : _headers) {
        if (EqualsIgnoreCaseAscii(key, name)) {
            kept = std::move(value);
            return;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : _headers)
        if (EqualsIgnoreCaseAscii(key, name)) return value;
    return std::nullopt;
}

void HttpRequest::Send() {
    Send(HttpClient::Shared());
}

void HttpRequest::Send(HttpClient& client) {
    if (State() != HttpRequestState::Initial) return;
    _client = &client;
    set_state(HttpRequestState::Queued);
    client.Start(shared_from_this());
}

void HttpRequest::Abort() {
    if (_client != nullptr && !IsDone()) _client->Abort(shared_from_this());
}

bool HttpRequest::IsDone() const {
    switch (State()) {
        case HttpRequestState::Finished:
        case HttpRequestState::Error:
        case HttpRequestState::Aborted:
        case HttpRequestState::ConnectionTimedOut:
        case HttpRequestState::TimedOut:
            return true;
        default:
            return false;
    }
}

void HttpRequest::finish(HttpRequestState state, std::string error, std::shared_ptr<HttpResponse> response) {
    _error = std::move(error);
    _response = std::move(response);
    set_state(state);  // release: the fields above are visible to whoever sees the final state
}

}  // namespace platform::net::http
