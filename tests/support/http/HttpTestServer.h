/*
 * Accepts connections on one I/O thread and serves each on a thread of its own, so a stalled
 * answer holds up neither other requests nor accepting. A connection carries one request: it is
 * read whole, recorded, handed to the current handler, then answered and shut down. The test
 * thread, the I/O thread and the connection threads share the handler, the record of requests, the
 * thread list and the stop flag under one mutex. The acceptor is opened and closed on the I/O
 * thread once that thread runs.
 */
#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarvane_test_support {

// An HTTP server on 127.0.0.1 (a port the OS chooses) for tests: it records every request and
// answers as its handler says (by default 200 with an empty body). It can stall an answer and
// refuse connections. Every answer closes its connection, so no test depends on connection reuse.
class HttpTestServer {
public:
    // One request as it came over the wire. Header looks names up as stored, so callers pass them
    // in small letters; a missing header and one with an empty value both give "", and HasHeader
    // tells them apart.
    struct Received {
        std::string Target;
        std::string Method;
        std::map<std::string, std::string> Headers;  // names in small letters
        std::vector<std::uint8_t> RawBody;

        bool HasHeader(const std::string& name) const { return Headers.count(name) != 0; }
        std::string Header(const std::string& name) const {
            const auto found = Headers.find(name);
            return found == Headers.end() ? "" : found->second;
        }
    };

    struct Reply {
        unsigned Status = 200;
        std::vector<std::pair<std::string, std::string>> Headers;
        std::vector<std::uint8_t> Body;  // sent as given
        // Waits this long before answering (cut short when the server stops).
        std::chrono::milliseconds Stall{0};
    };
    using Handler = std::function<Reply(const Received&)>;

    // Opens the socket before the I/O thread starts, so Port() already holds the real port when
    // the constructor returns.
    HttpTestServer() {
        open(0);
        _thread = std::thread([this] { _io.run(); });
    }
    // The flag is set under the mutex before the wake, so a stalled connection either sees it in
    // its check or is woken. The I/O thread is joined before the connections are collected, as its
    // accept handler is what adds to that list.
    ~HttpTestServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _stall_wake.notify_all();
        _io.stop();
        _thread.join();
        std::list<std::thread> connections;
        {
            std::lock_guard lock(_mutex);
            // Taken out under the lock but joined without it, because a connection thread may
            // still need the mutex to finish.
            connections.swap(_connections);
        }
        for (auto& connection : connections)
            connection.join();
    }

    unsigned short Port() const { return _port; }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // The answer to every later request.
    void SetHandler(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    // Closes the listening socket (connections are refused) or opens it again on the same port.
    void SetRefusing(bool refusing) {
        // The work is posted because the acceptor belongs to the I/O thread. Waiting for it keeps
        // the captured references alive and means the change is in force on return.
        std::promise<void> done;
        boost::asio::post(_io, [&] {
            if (refusing) {
                boost::system::error_code ignored;
                _acceptor.close(ignored);
            } else if (!_acceptor.is_open()) {
                open(_port);
            }
            done.set_value();
        });
        done.get_future().wait();
    }

    std::vector<Received> Requests() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    std::size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _received.size();
    }

private:
    // Port 0 lets the system choose, and the real number is read back into _port; reopening passes
    // that number, so the address a test already holds stays valid.
    void open(unsigned short port) {
        using boost::asio::ip::tcp;
        const tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), port);
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(tcp::acceptor::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen();
        _port = _acceptor.local_endpoint().port();
        accept();
    }

    void accept() {
        _acceptor.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            // Closing the acceptor completes the pending accept with an error, which ends this
            // chain; open() starts a new one.
            if (error) return;  // closed
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            _connections.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
            accept();
        });
    }

    Received decode(
        const boost::beast::http::request<boost::beast::http::vector_body<std::uint8_t>>& request) const {
        Received received;
        received.Target = std::string(request.target());
        received.Method = std::string(request.method_string());
        for (const auto& field : request) {
            std::string name(field.name_string());
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // emplace keeps the first value when a header name is repeated.
            received.Headers.emplace(name, std::string(field.value()));
        }
        received.RawBody = request.body();
        return received;
    }

    void serve(boost::asio::ip::tcp::socket socket) {
        namespace http = boost::beast::http;
        boost::beast::flat_buffer buffer;
        http::request_parser<http::vector_body<std::uint8_t>> parser;
        // Raises Beast's default limit for request bodies, so that large uploads reach the
        // handler.
        parser.body_limit(64 * 1024 * 1024);
        boost::system::error_code error;
        http::read(socket, buffer, parser, error);
        if (error) return;
        Received received = decode(parser.get());
        Handler handler;
        {
            std::lock_guard lock(_mutex);
            // Recorded before the handler runs and before any stall, so a test can see a request
            // that is still unanswered.
            _received.push_back(received);
            handler = _handler;
        }
        // Called on a copy and without the lock, so a handler may itself call Requests() or
        // SetHandler(). Handlers of parallel connections can run at the same time.
        const Reply reply = handler ? handler(received) : Reply{};
        if (reply.Stall.count() > 0) {
            std::unique_lock lock(_mutex);
            // True means the server is stopping: the connection ends without an answer. When the
            // time simply runs out the answer goes on.
            if (_stall_wake.wait_for(lock, reply.Stall, [this] { return _stopping; })) return;
        }
        http::response<http::vector_body<std::uint8_t>> response{static_cast<http::status>(reply.Status), 11};
        for (const auto& [name, value] : reply.Headers)
            response.set(name, value);
        // Set after the handler's headers, so it replaces a Connection header given there.
        response.set(http::field::connection, "close");
        response.body() = reply.Body;
        response.prepare_payload();
        http::write(socket, response, error);
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
    }

    boost::asio::io_context _io;
    // Keeps run() from returning while the acceptor is closed and nothing is pending; otherwise
    // reopening would have no thread to run on.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _work{_io.get_executor()};
    boost::asio::ip::tcp::acceptor _acceptor{_io};
    unsigned short _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _stall_wake;
    bool _stopping = false;
    Handler _handler;
    std::vector<Received> _received;
    std::list<std::thread> _connections;
};

}  // namespace tarvane_test_support
