#include "platform/net/ws/WebSocketClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <utility>  // Boost 1.74 needs it before its coroutine header under C++20

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <exception>
#include <future>
#include <optional>
#include <thread>

#include "platform/engine/system/Log.h"
#include "platform/net/ws/WebSocketUrl.h"

namespace platform::net::ws {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
constexpr std::uint16_t kAbnormalClosure = 1006;
constexpr auto kConnectTimeout = std::chrono::seconds(10);
}  // namespace

const char* ReadyStateName(ReadyState state) {
    switch (state) {
        case ReadyState::Connecting:
            return "Connecting";
        case ReadyState::Open:
            return "Open";
        case ReadyState::Closing:
            return "Closing";
        case ReadyState::Closed:
            return "Closed";
    }
    return "Closed";
}

// One connection attempt and, once open, the connection itself. Lives on the I/O thread.
class SessionBase {
public:
    virtual ~SessionBase() = default;
    virtual void Start() = 0;
    virtual void Write(std::shared_ptr<std::vector<std::uint8_t>> bytes,
                       std::function<void(bool)> completed) = 0;
    virtual void Close(std::optional<websocket::close_reason> reason) = 0;
    // Drops the transport at once; pending operations end aborted and no error is reported.
    virtual void Drop() = 0;
};

struct WebSocketClient::Impl {
    Impl(std::string url_text, WebSocketEvents event_handlers, TlsSettings tls_settings)
        : url(std::move(url_text)),
          events(std::move(event_handlers)),
          tls(std::move(tls_settings)),
          work(asio::make_work_guard(io)) {}

    template <class F>
    void emit(F&& call) {
        if (!events_on.load()) return;
        try {
            call();
        } catch (const std::exception& e) {
            platform::engine::Log::Write(platform::engine::LogChannel::Error,
                                         std::string("WebSocket event handler failed: ") + e.what());
        }
    }

    asio::ssl::context& ssl_context();
    void start_session(std::shared_ptr<std::promise<bool>> opened);

    std::string url;
    WebSocketEvents events;
    TlsSettings tls;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::thread thread;
    std::atomic<ReadyState> state{ReadyState::Closed};
    std::atomic<bool> events_on{true};
    std::unique_ptr<asio::ssl::context> ssl;
    std::shared_ptr<SessionBase> session;  // I/O thread only
};

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... StreamArgs>
    Session(WebSocketClient::Impl& impl, WebSocketUrl url, std::shared_ptr<std::promise<bool>> opened,
            StreamArgs&&... stream_args)
        : _impl(impl),
          _url(std::move(url)),
          _opened_promise(std::move(opened)),
          _resolver(impl.io),
          _ws(std::forward<StreamArgs>(stream_args)...) {}

    void Start() override {
        _impl.state = ReadyState::Connecting;
        _resolver.async_resolve(
            _url.Host, _url.Port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->on_resolve(ec, std::move(results));
            });
    }

    void Write(std::shared_ptr<std::vector<std::uint8_t>> bytes,
               std::function<void(bool)> completed) override {
        if (!_open || _finished) {
            if (completed) completed(false);
            return;
        }
        _outbox.push_back({std::move(bytes), std::move(completed)});
        if (_outbox.size() == 1) write_next();
    }

    void Close(std::optional<websocket::close_reason> reason) override {
        if (_finished) return;
        _closing = true;
        if (!_open) {
            Drop();
            return;
        }
        _impl.state = ReadyState::Closing;
        _sent_close = reason.value_or(websocket::close_reason());
        _ws.async_close(*_sent_close, [self = this->shared_from_this()](beast::error_code ec) {
            // The pending read ends too; this handler reports the close once.
            self->finish(ec ? ec : beast::error_code(websocket::error::closed), "close");
        });
    }

    void Drop() override {
        _closing = true;
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
        _resolver.cancel();
    }

private:
    struct Outgoing {
        std::shared_ptr<std::vector<std::uint8_t>> Bytes;
        std::function<void(bool)> Completed;
    };

    static constexpr bool secure = !std::is_same_v<Stream, beast::tcp_stream>;

    void on_resolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec || _closing) return finish(ec ? ec : asio::error::operation_aborted, "resolve");
        beast::get_lowest_layer(_ws).expires_after(kConnectTimeout);
        beast::get_lowest_layer(_ws).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->on_connect(ec);
            });
    }

    void on_connect(beast::error_code ec) {
        if (ec || _closing) return finish(ec ? ec : asio::error::operation_aborted, "connect");
        if constexpr (secure) {
            auto& tls = _ws.next_layer();
            // The name the certificate must carry; an address is checked against its address entries.
            if (!SSL_set_tlsext_host_name(tls.native_handle(), _url.Host.c_str())) {
                return finish(
                    beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()),
                    "tls host name");
            }
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(_url.Host));
            tls.async_handshake(
                asio::ssl::stream_base::client,
                [self = this->shared_from_this()](beast::error_code ec) { self->on_transport_ready(ec); });
        } else {
            on_transport_ready(ec);
        }
    }

    void on_transport_ready(beast::error_code ec) {
        if (ec || _closing)
            return finish(ec ? ec : asio::error::operation_aborted, secure ? "tls handshake" : "connect");
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        _ws.binary(true);
        _ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::ping && current())
                _impl.emit([&] {
                    if (_impl.events.OnPing) _impl.events.OnPing();
                });
        });
        _ws.async_handshake(
            _url.HostHeader(), _url.Target,
            [self = this->shared_from_this()](beast::error_code ec) { self->on_handshake(ec); });
    }

    void on_handshake(beast::error_code ec) {
        if (ec) return finish(ec, "handshake");
        if (_closing || !current()) return finish(asio::error::operation_aborted, "handshake");
        _open = true;
        _impl.state = ReadyState::Open;
        if (_opened_promise) _opened_promise->set_value(true);
        _opened_promise.reset();
        _impl.emit([&] {
            if (_impl.events.OnOpen) _impl.events.OnOpen();
        });
        read_next();
    }

    void read_next() {
        _ws.async_read(_buffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->on_read(ec);
        });
    }

    void on_read(beast::error_code ec) {
        if (ec && _sent_close) return;  // our own close is reported by its handler
        if (ec || !current()) return finish(ec ? ec : asio::error::operation_aborted, "read");
        const auto data = _buffer.cdata();
        const auto* begin = static_cast<const std::uint8_t*>(data.data());
        if (_ws.got_binary()) {
            std::vector<std::uint8_t> bytes(begin, begin + data.size());
            _impl.emit([&] {
                if (_impl.events.OnBinary) _impl.events.OnBinary(std::move(bytes));
            });
        } else {
            const std::string text(reinterpret_cast<const char*>(begin), data.size());
            _impl.emit([&] {
                if (_impl.events.OnText) _impl.events.OnText(text);
            });
        }
        _buffer.consume(_buffer.size());
        read_next();
    }

    void write_next() {
        _ws.async_write(
            asio::buffer(*_outbox.front().Bytes),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->on_written(ec); });
    }

    void on_written(beast::error_code ec) {
        Outgoing done = std::move(_outbox.front());
        _outbox.pop_front();
        if (done.Completed) done.Completed(!ec);
        if (ec) {
            for (Outgoing& left : _outbox)
                if (left.Completed) left.Completed(false);
            _outbox.clear();
            return;
        }
        if (!_outbox.empty()) write_next();
    }

    // Whether this is still the client's session: a later connect replaces it, and a replaced
    // session's last events (the close of its aborted read above all) belong to nobody.
    bool current() const { return _impl.session.get() == this; }

    void finish(beast::error_code ec, const char* stage) {
        if (_finished) return;
        _finished = true;
        if (!current()) {
            beast::error_code ignored;
            beast::get_lowest_layer(_ws).socket().close(ignored);
            if (_opened_promise) _opened_promise->set_value(false);
            _opened_promise.reset();
            return;
        }
        std::uint16_t code = kAbnormalClosure;
        std::string reason;
        if (ec == websocket::error::closed) {
            // A close we started is reported with our own code and reason.
            const websocket::close_reason& used = _sent_close ? *_sent_close : _ws.reason();
            code = static_cast<std::uint16_t>(used.code);
            reason = std::string(used.reason.c_str());
        } else if (!_closing) {
            const std::string error = std::string("WebSocket ") + stage + " failed";
            _impl.emit([&] {
                if (_impl.events.OnError) _impl.events.OnError(error, ec.message());
            });
        }
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
        _impl.state = ReadyState::Closed;
        if (_opened_promise) _opened_promise->set_value(false);
        _opened_promise.reset();
        _impl.emit([&] {
            if (_impl.events.OnClose) _impl.events.OnClose(code, reason);
        });
    }

    WebSocketClient::Impl& _impl;
    WebSocketUrl _url;
    std::shared_ptr<std::promise<bool>> _opened_promise;
    tcp::resolver _resolver;
    websocket::stream<Stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<Outgoing> _outbox;
    std::optional<websocket::close_reason> _sent_close;
    bool _open = false;
    bool _closing = false;
    bool _finished = false;
};

asio::ssl::context& WebSocketClient::Impl::ssl_context() {
    if (ssl) return *ssl;
    ssl = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    beast::error_code ignored;
    if (tls.UseSystemTrustStore) ssl->set_default_verify_paths(ignored);
    if (!tls.ExtraAuthorityPem.empty())
        ssl->add_certificate_authority(asio::buffer(tls.ExtraAuthorityPem), ignored);
    ssl->set_verify_mode(asio::ssl::verify_peer);
    return *ssl;
}

void WebSocketClient::Impl::start_session(std::shared_ptr<std::promise<bool>> opened) {
    if (session) session->Drop();
    WebSocketUrl parsed;
    if (!WebSocketUrl::TryParse(url, parsed)) {
        session.reset();
        state = ReadyState::Closed;
        emit([&] {
            if (events.OnError) events.OnError("WebSocket address is not valid", url);
        });
        if (opened) opened->set_value(false);
        emit([&] {
            if (events.OnClose) events.OnClose(kAbnormalClosure, "");
        });
        return;
    }
    if (parsed.Secure)
        session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            *this, parsed, std::move(opened), io, ssl_context());
    else
        session = std::make_shared<Session<beast::tcp_stream>>(*this, parsed, std::move(opened), io);
    session->Start();
}

WebSocketClient::WebSocketClient(std::string url, WebSocketEvents events, TlsSettings tls)
    : _impl(std::make_shared<Impl>(std::move(url), std::move(events), std::move(tls))) {
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

WebSocketClient::~WebSocketClient() {
    _impl->events_on = false;
    asio::post(_impl->io, [impl = _impl.get()] {
        if (impl->session) impl->session->Drop();
        impl->session.reset();
    });
    _impl->work.reset();
    if (_impl->thread.joinable()) _impl->thread.join();
}

const std::string& WebSocketClient::Url() const {
    return _impl->url;
}

ReadyState WebSocketClient::State() const {
    return _impl->state.load();
}

void WebSocketClient::ConnectAsync() {
    _impl->state = ReadyState::Connecting;
    asio::post(_impl->io, [impl = _impl.get()] { impl->start_session(nullptr); });
}

bool WebSocketClient::Connect() {
    auto opened = std::make_shared<std::promise<bool>>();
    std::future<bool> result = opened->get_future();
    _impl->state = ReadyState::Connecting;
    asio::post(_impl->io, [impl = _impl.get(), opened] { impl->start_session(opened); });
    return result.get();
}

void WebSocketClient::Send(std::vector<std::uint8_t> bytes, std::function<void(bool)> completed) {
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    asio::post(_impl->io, [impl = _impl.get(), shared, completed = std::move(completed)]() mutable {
        if (impl->session)
            impl->session->Write(std::move(shared), std::move(completed));
        else if (completed)
            completed(false);
    });
}

void WebSocketClient::Close() {
    asio::post(_impl->io, [impl = _impl.get()] {
        if (impl->session) impl->session->Close(std::nullopt);
    });
}

void WebSocketClient::Close(std::uint16_t code, std::string reason) {
    asio::post(_impl->io, [impl = _impl.get(), code, reason = std::move(reason)] {
        websocket::close_reason close(code);
        close.reason = reason.substr(0, close.reason.max_size());
        if (impl->session) impl->session->Close(close);
    });
}

}  // namespace platform::net::ws
