/*
 * Runs HttpRequest against a test server and checks the state in which each exchange ends:
 * Finished, TimedOut, Error or Aborted. A test prepares the server, builds a request with post,
 * sends it and polls with wait_done, because Send does not wait for the answer. The outcome is
 * read only after that. An HTTP error status still counts as Finished.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/http/HttpClient.h"
#include "platform/net/http/HttpRequest.h"
#include "tests/support/http/HttpTestServer.h"

namespace {

using platform::net::http::HttpRequest;
using platform::net::http::HttpRequestState;
using tarvane_test_support::HttpTestServer;

// The ten-second limit is longer than the five seconds that post gives a request, so a slow answer
// shows up as TimedOut and not as a failed wait. ASSERT_TRUE leaves only this helper; the calling
// test goes on to its own checks.
void wait_done(const HttpRequest& request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(request.IsDone());
}

// Only prepares the request, so the caller can still set headers or another timeout before Send.
std::shared_ptr<HttpRequest> post(const std::string& url, std::vector<std::uint8_t> body = {}) {
    auto request = std::make_shared<HttpRequest>(url);
    request->SetMethod("POST");
    request->SetTimeoutMilliseconds(5000);
    request->SetBody(std::move(body));
    return request;
}

TEST(HttpRequest, PostsHeadersAndBodyAndReadsTheAnswer) {
    HttpTestServer server;
    server.SetHandler([](const HttpTestServer::Received&) {
        HttpTestServer::Reply reply;
        // These names differ in letter case from the ones looked up below, so the lookup has to
        // ignore case.
        reply.Headers = {{"X-Errno", "0"}, {"x-errmsg", "fine"}};
        reply.Body = {1, 2, 3};
        return reply;
    });
    // The zero bytes at both ends show that the body is sent by its length and not cut at a zero.
    auto request = post(server.Host() + "/bi", {0, 9, 8, 0});
    request->SetHeader("x-type", "text");
    request->SetHeader("X-Type", "protobuf");  // replaces, whatever the letter case
    request->SetHeader("User-Agent", "agent");
    request->Send();
    wait_done(*request);

    ASSERT_EQ(request->State(), HttpRequestState::Finished) << request->ErrorMessage();
    ASSERT_NE(request->Response(), nullptr);
    EXPECT_EQ(request->Response()->StatusCode, 200);
    EXPECT_EQ(request->Response()->FirstHeaderValue("x-errno"), "0");
    EXPECT_EQ(request->Response()->FirstHeaderValue("X-ERRMSG"), "fine");
    EXPECT_EQ(request->Response()->Body, (std::vector<std::uint8_t>{1, 2, 3}));

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Method, "POST");
    EXPECT_EQ(received[0].Target, "/bi");
    EXPECT_EQ(received[0].Header("x-type"), "protobuf");
    EXPECT_EQ(received[0].Header("user-agent"), "agent");
    // An Expect header would announce that the client waits for a 100 Continue before it sends the
    // body.
    EXPECT_FALSE(received[0].HasHeader("expect"));
    EXPECT_EQ(received[0].RawBody, (std::vector<std::uint8_t>{0, 9, 8, 0}));
}

TEST(HttpRequest, AnEmptyPostCarriesNoBody) {
    HttpTestServer server;
    auto request = post(server.Host() + "/x");
    request->Send();
    wait_done(*request);
    ASSERT_EQ(request->State(), HttpRequestState::Finished);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(server.Requests()[0].RawBody.empty());
    // The length must be stated as zero, not left out, so the server knows that no body follows.
    EXPECT_EQ(server.Requests()[0].Header("content-length"), "0");
}

TEST(HttpRequest, AnErrorStatusStillFinishesWithItsCode) {
    HttpTestServer server;
    server.SetHandler([](const HttpTestServer::Received&) {
        HttpTestServer::Reply reply;
        reply.Status = 404;
        return reply;
    });
    auto request = post(server.Host() + "/missing");
    request->Send();
    wait_done(*request);
    ASSERT_EQ(request->State(), HttpRequestState::Finished);
    EXPECT_EQ(request->Response()->StatusCode, 404);
    EXPECT_FALSE(request->Response()->IsSuccess());
}

TEST(HttpRequest, AStalledAnswerTimesOut) {
    HttpTestServer server;
    server.SetHandler([](const HttpTestServer::Received&) {
        HttpTestServer::Reply reply;
        reply.Stall = std::chrono::milliseconds(3000);
        return reply;
    });
    auto request = post(server.Host() + "/slow");
    // Replaces the 5000 ms from post, with which the answer stalled for 3000 ms would still arrive
    // in time.
    request->SetTimeoutMilliseconds(200);
    request->Send();
    wait_done(*request);
    EXPECT_EQ(request->State(), HttpRequestState::TimedOut);
    EXPECT_EQ(request->Response(), nullptr);
}

TEST(HttpRequest, ARefusedConnectionIsAnErrorWithTheReason) {
    HttpTestServer server;
    server.SetRefusing(true);
    auto request = post(server.Host() + "/bi");
    request->Send();
    wait_done(*request);
    EXPECT_EQ(request->State(), HttpRequestState::Error);
    EXPECT_FALSE(request->ErrorMessage().empty());

    // The same server accepts again, which shows that the refusal caused the error and that a new
    // request is not affected by it.
    server.SetRefusing(false);
    auto again = post(server.Host() + "/bi");
    again->Send();
    wait_done(*again);
    EXPECT_EQ(again->State(), HttpRequestState::Finished);
}

TEST(HttpRequest, AnAbortedRequestEndsAborted) {
    HttpTestServer server;
    server.SetHandler([](const HttpTestServer::Received&) {
        HttpTestServer::Reply reply;
        reply.Stall = std::chrono::milliseconds(3000);
        return reply;
    });
    auto request = post(server.Host() + "/slow");
    request->Send();
    // Once the server has counted the request, it is under way, and the 3000 ms stall holds back
    // its answer. The 5000 ms timeout is longer still, so the end state comes from Abort.
    while (server.RequestCount() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    request->Abort();
    wait_done(*request);
    EXPECT_EQ(request->State(), HttpRequestState::Aborted);
}

}  // namespace
