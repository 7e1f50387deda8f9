// The window tests' private X server: a test running beside this one (another build's suite on
// the same machine) may take a display number between the free check and the start. The server
// that lost it exits; it is never taken for ours because the winner's socket is there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/XServer.h"

namespace tarvane_test_support {
namespace {

TEST(XServerTest, AServerThatExitsIsNotReadyEvenWhenAnotherServerHoldsItsDisplay) {
    XServer other;
    std::string why;
    if (!other.TryStart(why, 181, 199)) GTEST_SKIP() << why;
    const int display = std::stoi(other.Display().substr(1));

    // A server that lost the display: it closes its end and exits without a word.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t loser = ::fork();
    ASSERT_GE(loser, 0);
    if (loser == 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        ::_exit(1);
    }
    ::close(ready[1]);
    EXPECT_FALSE(XServer::WaitUntilReady(loser, ready[0], display));
    ::close(ready[0]);
}

TEST(XServerTest, TwoServersNeverShareADisplay) {
    XServer first;
    XServer second;
    std::string why;
    if (!first.TryStart(why, 181, 199)) GTEST_SKIP() << why;
    ASSERT_TRUE(second.TryStart(why, 181, 199)) << why;
    EXPECT_NE(first.Display(), second.Display());
}

}  // namespace
}  // namespace tarvane_test_support
