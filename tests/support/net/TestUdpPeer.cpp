/*
 * Keeps one receive pending on a private I/O thread; each completion records the datagram, echoes
 * it if asked and starts the next receive. Sends are posted to the same thread. The record is
 * guarded by a mutex and the echo switch is atomic, since test threads touch both.
 */
#include "tests/support/net/TestUdpPeer.h"

#include <utility>

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <future>
#include <mutex>
#include <thread>

namespace tarvane_test_support {

namespace asio = boost::asio;
using udp = asio::ip::udp;

struct TestUdpPeer::Impl {
    asio::io_context io;
    udp::socket socket{io, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    // Larger than any UDP payload over IPv4, so no datagram is cut short. It is reused, which is
    // why the bytes are copied out before the next receive.
    std::array<std::uint8_t, 65536> buffer{};
    udp::endpoint sender;
    std::atomic<bool> echo{false};
    mutable std::mutex lock;
    std::vector<Bytes> received;
    std::thread thread;

    void receive() {
        socket.async_receive_from(
            asio::buffer(buffer), sender, [this](boost::system::error_code ec, std::size_t size) {
                // Only a cancelled receive ends the loop. Other errors, such as one reported after
                // a send to a closed port, record nothing and receiving goes on.
                if (ec == asio::error::operation_aborted) return;
                if (!ec) {
                    Bytes bytes(buffer.begin(), buffer.begin() + static_cast<long>(size));
                    {
                        std::lock_guard guard(lock);
                        // Recorded before the echo, so a test that has got the echo also finds the
                        // datagram in Received().
                        received.push_back(bytes);
                    }
                    if (echo.load()) {
                        boost::system::error_code ignored;
                        socket.send_to(asio::buffer(bytes), sender, 0, ignored);
                    }
                }
                receive();
            });
    }
};

TestUdpPeer::TestUdpPeer() : _impl(std::make_unique<Impl>()) {
    // The first receive is queued before the thread starts, so run() has work and does not return
    // at once.
    _impl->receive();
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

TestUdpPeer::~TestUdpPeer() {
    asio::post(_impl->io, [impl = _impl.get()] { impl->io.stop(); });
    _impl->thread.join();
}

std::uint16_t TestUdpPeer::Port() const {
    return _impl->socket.local_endpoint().port();
}

void TestUdpPeer::SetEcho(bool echo) {
    _impl->echo = echo;
}

// Returns once the send has been tried on the I/O thread, so the source port is this peer's own.
// Send errors are dropped.
void TestUdpPeer::SendTo(std::uint16_t port, const Bytes& bytes) {
    auto data = std::make_shared<Bytes>(bytes);
    std::promise<void> done;
    asio::post(_impl->io, [impl = _impl.get(), port, data, &done] {
        boost::system::error_code ignored;
        impl->socket.send_to(asio::buffer(*data), udp::endpoint(asio::ip::make_address("127.0.0.1"), port), 0,
                             ignored);
        done.set_value();
    });
    done.get_future().wait();
}

std::vector<TestUdpPeer::Bytes> TestUdpPeer::Received() const {
    std::lock_guard guard(_impl->lock);
    return _impl->received;
}

}  // namespace tarvane_test_support
