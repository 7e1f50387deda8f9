#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net::http {

class HttpRequest;

// Runs libcurl's multi interface on one worker thread. Requests come in from the main thread,
// their outcome is published on the request itself; nothing calls back into the caller's code.
class HttpClient {
public:
    // The process's client, made on first use.
    static HttpClient& Shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Start(std::shared_ptr<HttpRequest> request);
    void Abort(std::shared_ptr<HttpRequest> request);

private:
    struct Transfer;
    void run();
    void take_incoming();
    void finish_done();

    void* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::shared_ptr<HttpRequest>> _incoming;
    std::vector<std::shared_ptr<HttpRequest>> _aborts;
    bool _stop = false;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    std::thread _thread;
};

}  // namespace platform::net::http
