/*
 * Accepts WebSocket clients, plain or over TLS, and runs all their sessions on a single I/O
 * thread. A session goes through the TLS handshake if there is one, then the WebSocket handshake,
 * then a loop of reads whose messages go to Impl::on_message for recording and an optional reply.
 * Session state and the session list belong to the I/O thread, so calls from tests are posted
 * there. The handler, the received messages and the accept count are guarded by a mutex instead.
 */
#include "tests/support/net/TestWebSocketServer.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace tarvane_test_support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Hides the stream type, so plain and TLS sessions fit in one list and are handled alike.
class ServerSession {
public:
    virtual ~ServerSession() = default;
    virtual void Start() = 0;
    virtual void Push(std::shared_ptr<const std::string> data, bool binary) = 0;
    virtual void Close(websocket::close_reason reason) = 0;
    virtual bool IsOpen() const = 0;
};

struct TestWebSocketServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::optional<asio::ssl::context> ssl;
    std::thread thread;
    mutable std::mutex lock;
    Handler handler;
    std::vector<Bytes> received;
    std::size_t accepted = 0;
    // Weak, because a session is kept alive by the handlers of its pending operations. Ended
    // sessions leave expired entries behind, which the loops over this list skip.
    std::vector<std::weak_ptr<ServerSession>> sessions;  // I/O thread only

    void accept();
    void on_message(ServerSession& session, Bytes bytes);
};

// Each asynchronous call captures a shared pointer to the session, so it lives until its last
// operation completes.
template <class Stream>
class Session : public ServerSession, public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... Args>
    Session(TestWebSocketServer::Impl& server, Args&&... args)
        : _server(server), _ws(std::forward<Args>(args)...) {}

    // With TLS the WebSocket handshake may begin only after the TLS one has succeeded; a failure
    // drops the session, which then never counts as open.
    void Start() override {
        if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
            _ws.next_layer().async_handshake(asio::ssl::stream_base::server,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (!ec) self->accept_ws();
                                             });
        } else {
            accept_ws();
        }
    }

    // A stream allows one write at a time, so the front of the queue is the message being written.
    // Pushing A into an empty queue makes the size 1 and starts writing; pushing B makes it 2 and
    // B waits until A's completion starts it. Messages for a session that is not open are dropped.
    void Push(std::shared_ptr<const std::string> data, bool binary) override {
        if (!_open) return;
        _outbox.push_back({std::move(data), binary});
        if (_outbox.size() == 1) write_next();
    }

    void Close(websocket::close_reason reason) override {
        if (!_open) return;
        // Cleared at once, so the session stops counting as open and takes no new messages while
        // the closing handshake is still under way.
        _open = false;
        _ws.async_close(reason, [self = this->shared_from_this()](beast::error_code) {});
    }

    bool IsOpen() const override { return _open; }

private:
    void accept_ws() {
        _ws.binary(true);
        _ws.async_accept([self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->_open = true;
            self->read_next();
        });
    }
    void read_next() {
        _ws.async_read(_buffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            // A close by the client also arrives here as an error. No further read is started, so
            // the session can end.
            if (ec) {
                self->_open = false;
                return;
            }
            const auto data = self->_buffer.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            // Copied before the buffer is emptied, because the next read reuses it.
            TestWebSocketServer::Bytes bytes(begin, begin + data.size());
            self->_buffer.consume(self->_buffer.size());
            self->_server.on_message(*self, std::move(bytes));
            self->read_next();
        });
    }
    void write_next() {
        // Text or binary is a setting of the stream, not of the write, so it is set anew for each
        // message.
        _ws.binary(_outbox.front().second);
        _ws.async_write(asio::buffer(*_outbox.front().first),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            // Removed only now, since the write was reading from this string until
                            // it completed. After an error the rest of the queue is not sent.
                            self->_outbox.pop_front();
                            if (!ec && !self->_outbox.empty()) self->write_next();
                        });
    }

    TestWebSocketServer::Impl& _server;
    websocket::stream<Stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<std::pair<std::shared_ptr<const std::string>, bool>> _outbox;
    bool _open = false;
};

void TestWebSocketServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        {
            std::lock_guard guard(lock);
            // Counts TCP connections before any handshake, so AcceptedCount can be higher than the
            // number of sessions that ever opened.
            ++accepted;
        }
        std::shared_ptr<ServerSession> session;
        if (ssl)
            session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                *this, std::move(socket), *ssl);
        else
            session = std::make_shared<Session<beast::tcp_stream>>(*this, std::move(socket));
        sessions.push_back(session);
        session->Start();
        accept();
    });
}

// Without a handler the message is echoed; a handler that returns no value sends nothing. Replies
// go out as binary even when the message was text. The handler runs on the I/O thread outside the
// lock, so it may call Received(), but it must not call OpenCount or WaitOpen, which wait for that
// same thread.
void TestWebSocketServer::Impl::on_message(ServerSession& session, Bytes bytes) {
    Handler current;
    {
        std::lock_guard guard(lock);
        received.push_back(bytes);
        current = handler;
    }
    std::optional<Bytes> reply = current ? current(bytes) : std::optional<Bytes>(bytes);
    if (reply) session.Push(std::make_shared<const std::string>(reply->begin(), reply->end()), true);
}

TestWebSocketServer::TestWebSocketServer(std::optional<TestCertificate> tls, std::uint16_t port)
    : _impl(std::make_unique<Impl>()) {
    // The TLS context must be ready before accepting starts, since its presence decides which kind
    // of session is made.
    if (tls) {
        _impl->ssl.emplace(asio::ssl::context::tls_server);
        _impl->ssl->use_certificate_chain(asio::buffer(tls->CertificatePem));
        _impl->ssl->use_private_key(asio::buffer(tls->PrivateKeyPem), asio::ssl::context::pem);
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    _impl->acceptor.open(endpoint.protocol());
    // Lets a server take a given port again soon after an earlier one on it has gone.
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    _impl->accept();
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

TestWebSocketServer::~TestWebSocketServer() {
    asio::post(_impl->io, [impl = _impl.get()] { impl->io.stop(); });
    _impl->thread.join();
}

std::uint16_t TestWebSocketServer::Port() const {
    return _impl->acceptor.local_endpoint().port();
}

std::string TestWebSocketServer::Url(const std::string& host) const {
    return std::string(_impl->ssl ? "wss" : "ws") + "://" + host + ":" + std::to_string(Port()) + "/lobby";
}

void TestWebSocketServer::SetHandler(Handler handler) {
    std::lock_guard guard(_impl->lock);
    _impl->handler = std::move(handler);
}

std::vector<TestWebSocketServer::Bytes> TestWebSocketServer::Received() const {
    std::lock_guard guard(_impl->lock);
    return _impl->received;
}

std::size_t TestWebSocketServer::ReceivedCount() const {
    std::lock_guard guard(_impl->lock);
    return _impl->received.size();
}

std::size_t TestWebSocketServer::AcceptedCount() const {
    std::lock_guard guard(_impl->lock);
    return _impl->accepted;
}

// Counts on the I/O thread, where the list and the open flags live, and blocks until the answer is
// there.
std::size_t TestWebSocketServer::OpenCount() const {
    std::promise<std::size_t> count;
    asio::post(_impl->io, [&] {
        std::size_t open = 0;
        for (const auto& weak : _impl->sessions)
            if (auto session = weak.lock(); session && session->IsOpen()) ++open;
        count.set_value(open);
    });
    return count.get_future().get();
}

// Asks every millisecond for up to ten seconds and accepts more sessions than asked for. Use it
// before sending, as a client can be connected while its session is not yet open.
bool TestWebSocketServer::WaitOpen(std::size_t count) const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (OpenCount() < count) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Returns without waiting for the sends. All sessions share one copy of the data, which lives
// until the last write has finished.
void TestWebSocketServer::SendToAll(const Bytes& bytes) {
    auto data = std::make_shared<const std::string>(bytes.begin(), bytes.end());
    asio::post(_impl->io, [impl = _impl.get(), data] {
        for (const auto& weak : impl->sessions)
            if (auto session = weak.lock()) session->Push(data, true);
    });
}

void TestWebSocketServer::SendTextToAll(const std::string& text) {
    auto data = std::make_shared<const std::string>(text);
    asio::post(_impl->io, [impl = _impl.get(), data] {
        for (const auto& weak : impl->sessions)
            if (auto session = weak.lock()) session->Push(data, false);
    });
}

// Posted like the sends, so messages pushed earlier from the same thread are queued before the
// close begins.
void TestWebSocketServer::CloseAll(std::uint16_t code, const std::string& reason) {
    asio::post(_impl->io, [impl = _impl.get(), code, reason] {
        websocket::close_reason close(code);
        close.reason = reason;
        for (const auto& weak : impl->sessions)
            if (auto session = weak.lock()) session->Close(close);
    });
}

}  // namespace tarvane_test_support
