/*
 * Opens a UdpClient on a test peer and checks sending, receiving, stopping and reopening. The
 * client's callbacks run on its receive thread, so Inbox and Failures record what they get under a
 * lock and signal a condition variable, on which the test thread waits with a time limit. Both are
 * declared before the client, because its callbacks point into them and they must outlive it.
 */
#include "platform/net/udp/UdpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/net/TestUdpPeer.h"

namespace platform::net::udp {
namespace {

using tarvane_test_support::TestUdpPeer;
using Bytes = std::vector<std::uint8_t>;

class Inbox {
public:
    UdpClient::Received Receiver() {
        return [this](Bytes bytes) {
            std::lock_guard lock(_lock);
            _datagrams.push_back(std::move(bytes));
            _changed.notify_all();
        };
    }
    // Returns a copy of all datagrams so far, whether count was reached or the limit ran out. The
    // caller compares the result, so a missing datagram shows as a short list.
    std::vector<Bytes> WaitFor(std::size_t count,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(_lock);
        _changed.wait_for(lock, limit, [&] { return _datagrams.size() >= count; });
        return _datagrams;
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    std::vector<Bytes> _datagrams;
};

// Counts the receive failures reported, from the receive thread.
class Failures {
public:
    UdpClient::Failed Reporter() {
        return [this](const std::string&) {
            std::lock_guard lock(_lock);
            ++_count;
            _changed.notify_all();
        };
    }
    // Reads the count at once, for places where the report must already be in. WaitFor is for
    // reports still on their way and returns false after ten seconds.
    int Count() {
        std::lock_guard lock(_lock);
        return _count;
    }
    bool WaitFor(int count) {
        std::unique_lock lock(_lock);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _count >= count; });
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    int _count = 0;
};

TEST(UdpClientTest, SendsToThePeerAndReceivesItsAnswers) {
    TestUdpPeer peer;
    peer.SetEcho(true);
    Inbox inbox;
    UdpClient client("UDPListener", inbox.Receiver(), {});
    std::string error;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), error)) << error;
    std::size_t sent = 0;
    ASSERT_TRUE(client.Send(Bytes{1, 2, 3}, sent, error)) << error;
    EXPECT_EQ(sent, 3u);
    EXPECT_EQ(inbox.WaitFor(1), (std::vector<Bytes>{{1, 2, 3}}));
}

// The socket is connected: a datagram from anyone but the peer never reaches the callback.
TEST(UdpClientTest, DatagramsFromASecondSenderNeverArrive) {
    TestUdpPeer peer;
    TestUdpPeer stranger;
    Inbox inbox;
    UdpClient client("UDPListener", inbox.Receiver(), {});
    std::string error;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), error)) << error;
    // The stranger sends before and between the peer's datagrams, so one that got through would
    // change the list expected below.
    stranger.SendTo(client.LocalPort(), Bytes{6, 6, 6});
    peer.SendTo(client.LocalPort(), Bytes{7});
    stranger.SendTo(client.LocalPort(), Bytes{6});
    peer.SendTo(client.LocalPort(), Bytes{8});
    EXPECT_EQ(inbox.WaitFor(2), (std::vector<Bytes>{{7}, {8}}));
    client.Stop();
    // A third datagram must not come, so this wait is expected to use up its whole 50 ms.
    EXPECT_EQ(inbox.WaitFor(3, std::chrono::milliseconds(50)).size(), 2u);
}

TEST(UdpClientTest, StopWakesTheWaitingReceiveAndJoinsItsThread) {
    TestUdpPeer peer;
    Inbox inbox;
    auto client = std::make_unique<UdpClient>("UDPListener", inbox.Receiver(), [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(client->Open("127.0.0.1", peer.Port(), error));
    // The peer has sent nothing, so no datagram ends the pending receive; Stop itself has to.
    client->Stop();
    std::size_t sent = 0;
    EXPECT_FALSE(client->Send(Bytes{1}, sent, error));
    client.reset();
    EXPECT_TRUE(peer.Received().empty());
}

// A client whose receive failures are counted, opened on a peer.
class UdpClientFailures : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), error)) << error;
    }

    TestUdpPeer peer;
    Inbox inbox;
    Failures failures;
    // Declared last and so destroyed first, while the objects its callbacks use still exist.
    UdpClient client{"UDPListener", inbox.Receiver(), failures.Reporter()};
};

// The receive that Stop wakes fails, and that failure is reported once before Stop returns.
TEST_F(UdpClientFailures, StopReportsTheWokenReceiveOnce) {
    client.Stop();
    // No wait is needed, because the report comes before Stop returns. The second Stop has no
    // receive left to wake and adds nothing.
    EXPECT_EQ(failures.Count(), 1);
    client.Stop();
    EXPECT_EQ(failures.Count(), 1);
}

// The replaced socket's pending receive fails once; the new socket receives.
TEST_F(UdpClientFailures, ReopeningReplacesTheSocketAndReceivesOnTheNewOne) {
    std::string error;
    const std::uint16_t first_port = client.LocalPort();
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), error));
    EXPECT_NE(client.LocalPort(), first_port);
    peer.SendTo(client.LocalPort(), Bytes{9});
    EXPECT_EQ(inbox.WaitFor(1), (std::vector<Bytes>{{9}}));
    // The old receive fails on another thread, so its report is waited for. The count is read
    // again after one more datagram, to show that the new socket added no failure.
    EXPECT_TRUE(failures.WaitFor(1));
    peer.SendTo(client.LocalPort(), Bytes{10});
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    EXPECT_EQ(failures.Count(), 1);
}

}  // namespace
}  // namespace platform::net::udp
