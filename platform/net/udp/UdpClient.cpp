#include "platform/net/udp/UdpClient.h"

#include <pthread.h>

#include <atomic>
#include <utility>  // Boost 1.74 needs it before its coroutine header under C++20

#include <boost/asio.hpp>
#include <future>
#include <thread>

namespace platform::net::udp {

namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace {
constexpr std::size_t kMaxDatagram = 65536;
}

struct UdpClient::Impl {
    Impl(std::string name, Received on_received, Failed on_failed)
        : thread_name(std::move(name)),
          received(std::move(on_received)),
          failed(std::move(on_failed)),
          work(asio::make_work_guard(io)) {
        thread = std::thread([this] {
            pthread_setname_np(pthread_self(), thread_name.substr(0, 15).c_str());
            io.run();
        });
    }

    // Runs `call` on the receive thread and waits for its result.
    template <class F>
    auto on_thread(F call) -> decltype(call()) {
        if (std::this_thread::get_id() == thread.get_id()) return call();
        std::packaged_task<decltype(call())()> task(std::move(call));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }

    // A closed socket's pending receive fails too (Stop, or an Open replacing it): that failure is
    // reported like any other, once, and nothing more is read from that socket.
    void receive_next(std::shared_ptr<udp::socket> current) {
        current->async_receive(asio::buffer(buffer),
                               [this, current](boost::system::error_code ec, std::size_t size) {
                                   const bool left = stopping.load() || current != socket;
                                   if (ec) {
                                       if (failed) failed(ec.message());
                                   } else if (!left && received) {
                                       try {
                                           received(std::vector<std::uint8_t>(
                                               buffer.begin(), buffer.begin() + static_cast<long>(size)));
                                       } catch (const std::exception& e) {
                                           if (failed) failed(e.what());
                                       }
                                   }
                                   if (!left) receive_next(current);
                               });
    }

    std::string thread_name;
    Received received;
    Failed failed;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::thread thread;
    std::shared_ptr<udp::socket> socket;  // receive thread only
    std::array<std::uint8_t, kMaxDatagram> buffer{};
    std::atomic<bool> stopping{false};
    std::atomic<std::uint16_t> local_port{0};
};

UdpClient::UdpClient(std::string thread_name, Received received, Failed failed)
    : _impl(std::make_unique<Impl>(std::move(thread_name), std::move(received), std::move(failed))) {}

UdpClient::~UdpClient() {
    Stop();
}

bool UdpClient::Open(const std::string& host, std::int32_t port, std::string& error,
                     std::string* close_error) {
    if (_impl->stopping.load()) {
        error = "stopped";
        return false;
    }
    return _impl->on_thread([&]() -> bool {
        Impl& impl = *_impl;
        if (impl.socket) {
            boost::system::error_code ec;
            impl.socket->close(ec);
            if (ec && close_error) *close_error = ec.message();
            impl.socket.reset();
            impl.local_port = 0;
        }
        boost::system::error_code ec;
        udp::resolver resolver(impl.io);
        const auto endpoints = resolver.resolve(udp::v4(), host, std::to_string(port), ec);
        if (ec || endpoints.empty()) {
            error = ec ? ec.message() : "no address";
            return false;
        }
        auto socket = std::make_shared<udp::socket>(impl.io);
        socket->open(udp::v4(), ec);
        if (!ec) socket->connect(endpoints.begin()->endpoint(), ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        impl.socket = socket;
        impl.local_port = socket->local_endpoint(ec).port();
        impl.receive_next(socket);
        return true;
    });
}

bool UdpClient::Send(std::span<const std::uint8_t> bytes, std::size_t& sent, std::string& error) {
    if (_impl->stopping.load()) {
        error = "stopped";
        return false;
    }
    return _impl->on_thread([&]() -> bool {
        if (!_impl->socket) {
            error = "no socket";
            return false;
        }
        boost::system::error_code ec;
        sent = _impl->socket->send(asio::buffer(bytes.data(), bytes.size()), 0, ec);
        if (ec) error = ec.message();
        return !ec;
    });
}

void UdpClient::Stop() {
    if (_impl->stopping.exchange(true)) return;
    asio::post(_impl->io, [impl = _impl.get()] {
        if (impl->socket) {
            boost::system::error_code ignored;
            impl->socket->close(ignored);
            impl->socket.reset();
        }
    });
    _impl->work.reset();
    if (_impl->thread.joinable() && std::this_thread::get_id() != _impl->thread.get_id())
        _impl->thread.join();
}

std::uint16_t UdpClient::LocalPort() const {
    return _impl->local_port.load();
}

}  // namespace platform::net::udp
