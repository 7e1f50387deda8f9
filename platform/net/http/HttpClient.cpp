/*
 * Runs HTTP requests on one background thread that drives a libcurl multi handle. Start and Abort
 * only queue a request under _mutex and wake that thread; its loop then moves the queues into
 * _transfers, lets curl work, reports finished transfers and sleeps until something happens.
 * _transfers is touched without a lock, because only the worker uses it until the destructor has
 * joined the thread. Outcomes reach the caller through the request's finish method.
 */
#include "platform/net/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "platform/net/http/HttpRequest.h"

namespace platform::net::http {

namespace {
constexpr long kDefaultConnectTimeoutMs = 10000;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Also removes the line ending that curl leaves on header lines. Text of nothing but blanks
// becomes empty.
std::string trim(std::string text) {
    const auto not_space = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), not_space));
    text.erase(std::find_if(text.rbegin(), text.rend(), not_space).base(), text.end());
    return text;
}
}  // namespace

// Everything one request needs while curl works on it. Curl holds pointers to this object and its
// error buffer, so it must not move in memory: it is allocated on the heap and only the pointer to
// it changes hands.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle when this runs. Both pointers may be
    // null, as after a failed prepare.
    ~Transfer() {
        if (headers != nullptr) curl_slist_free_all(headers);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    static size_t on_body(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->response->Body.insert(transfer->response->Body.end(), data, data + size * count);
        // Curl treats any other count as a write error and ends the transfer.
        return size * count;
    }

    // One header line at a time; a new status line (after a redirect or an interim 1xx answer)
    // starts the header list afresh.
    static size_t on_header(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            transfer->response->Headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            // Only the first colon splits, so "Host: a:80" gives "Host" and "a:80". The blank line
            // that ends the headers has no colon and is skipped.
            transfer->response->Headers.emplace_back(trim(line.substr(0, colon)),
                                                     trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    bool prepare() {
        easy = curl_easy_init();
        if (easy == nullptr) return false;
        const HttpRequest& r = *request;
        curl_easy_setopt(easy, CURLOPT_URL, r.Url().c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        // Keeps curl from using signals for timeouts, which would not suit a process with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::on_header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.TimeoutMilliseconds()));
        const std::int64_t connect = r.ConnectTimeoutMilliseconds();
        // Zero would make curl fall back to its own, much longer default, so an unset or negative
        // value is replaced here.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         connect > 0 ? static_cast<long>(connect) : kDefaultConnectTimeoutMs);
        if (r.Method() == "POST" || !r.Body().empty()) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // With an explicit size the body may contain zero bytes; otherwise curl would measure
            // it as a C string.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body().size()));
            // Curl keeps this pointer without copying, so the body must stay unchanged until the
            // transfer ends; the request member keeps its owner alive.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             r.Body().empty() ? "" : reinterpret_cast<const char*>(r.Body().data()));
        }
        // Replaces only the method name. A PUT with a body has taken the POST branch above and is
        // sent the same way under the name PUT.
        if (r.Method() != "POST" && r.Method() != "GET")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.Method().c_str());
        // No "Expect: 100-continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
        for (const auto& [name, value] : r.Headers())
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // The list is not copied either, so it is freed only in the destructor.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return true;
    }

    // Turns curl's result into the request's final state. An HTTP error status is still CURLE_OK:
    // a 404 ends as Finished with StatusCode 404.
    void finish(CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response->StatusCode = status;
            request->finish(HttpRequestState::Finished, "", status > 0 ? response : nullptr);
            return;
        }
        std::string message = error[0] != '\0' ? trim(error) : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected = 0;
            // Tells the two timeouts apart by connect time in microseconds: 80000 means the
            // connection was made after 80 ms and the rest was too slow, while 0 is reported as a
            // connection timeout.
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
            request->finish(connected > 0 ? HttpRequestState::TimedOut : HttpRequestState::ConnectionTimedOut,
                            std::move(message), nullptr);
            return;
        }
        request->finish(HttpRequestState::Error, std::move(message), nullptr);
    }
};

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Initialises curl once per process, before the first multi handle exists. The thread starts
    // last because run uses _multi at once.
    static CurlGlobal global;
    _multi = curl_multi_init();
    _thread = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _thread.join();
    // The worker has been joined, so its transfers can be handled here. Each easy handle leaves
    // the multi handle before clear destroys it, and the multi handle goes last.
    for (auto& transfer : _transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
        transfer->request->finish(HttpRequestState::Aborted, "client stopped", nullptr);
    }
    _transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::Start(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Only a request to abort: the worker acts on it later, and a transfer that completes first keeps
// its own result.
void HttpClient::Abort(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(_mutex);
        _aborts.push_back(std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::take_incoming() {
    std::vector<std::shared_ptr<HttpRequest>> incoming;
    std::vector<std::shared_ptr<HttpRequest>> aborts;
    {
        std::lock_guard lock(_mutex);
        // Swapping keeps the lock short and leaves it free while requests are prepared and
        // finished below.
        incoming.swap(_incoming);
        aborts.swap(_aborts);
    }
    auto* multi = static_cast<CURLM*>(_multi);
    for (auto& request : incoming) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = request;
        if (!transfer->prepare()) {
            request->finish(HttpRequestState::Error, "curl_easy_init failed", nullptr);
            continue;
        }
        request->set_state(HttpRequestState::Processing);
        curl_multi_add_handle(multi, transfer->easy);
        _transfers.push_back(std::move(transfer));
    }
    // Aborts come after the new requests, so one started and aborted in the same round is found in
    // _transfers.
    for (auto& request : aborts) {
        const auto found = std::find_if(_transfers.begin(), _transfers.end(),
                                        [&](const auto& t) { return t->request == request; });
        if (found == _transfers.end()) {
            // A request that has already ended keeps its first outcome.
            if (!request->IsDone()) request->finish(HttpRequestState::Aborted, "aborted", nullptr);
            continue;
        }
        curl_multi_remove_handle(multi, (*found)->easy);
        request->finish(HttpRequestState::Aborted, "aborted", nullptr);
        _transfers.erase(found);
    }
}

void HttpClient::finish_done() {
    auto* multi = static_cast<CURLM*>(_multi);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied now because removing the handle below invalidates the message.
        const CURLcode code = message->data.result;
        const auto found = std::find_if(_transfers.begin(), _transfers.end(),
                                        [&](const auto& t) { return t->easy == easy; });
        curl_multi_remove_handle(multi, easy);
        if (found == _transfers.end()) continue;
        (*found)->finish(code);
        _transfers.erase(found);
    }
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(_multi);
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stop) return;
        }
        take_incoming();
        int running = 0;
        curl_multi_perform(multi, &running);
        finish_done();
        // Sleeps for at most a second, less on socket activity, a curl timer or a wakeup. A wakeup
        // sent before this call is not lost; it makes the poll return at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace platform::net::http
