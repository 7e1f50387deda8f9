/*
 * Runs the protocol manager against a local HTTP test server and checks both what is posted and
 * which callback the caller gets. The fixture adds the manager to an object in a world and gives
 * it the server's host and key. A test may first choose the reply with answer, then calls send,
 * which records both callbacks in an Outcome, and then run_until_answered, which runs frames until
 * enough callbacks have fired. Errors found before anything is posted are reported inside Send
 * itself, so those tests check the outcome without running a frame first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/scene/World.h"
#include "platform/net/http/Gzip.h"
#include "schemas/bi.msg.h"
#include "schemas/common.msg.h"
#include "services/kit/OstrelProtocolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/http/KitTestServer.h"

namespace {

namespace Protocol = OstrelSDK::Network::API::Protocol;
using DIDadezazev::OstrelProtocolManager;
using tarvane_test_support::KitTestServer;
using Reply = KitTestServer::Reply;

// Given to both the server and the manager, so the server can decipher what is posted. The log
// test also searches for this text.
constexpr const char* kSecret = "kit-test-secret";

// What one send led to. The response and error fields are separate because both can be filled: a
// response handler that throws is followed by an error.
struct Outcome {
    bool responded = false;
    std::shared_ptr<Protocol::SSendEvents> reply;
    std::optional<int> code;
    std::string message;
    std::shared_ptr<Protocol::SSendEvents> error_reply;
    // Counts both callbacks together, so a second answer of either kind shows up as 2.
    int calls = 0;
};

// A batch whose encoding is exactly `length` bytes (one event with a payload of filler).
std::shared_ptr<Protocol::CSendEvents> batch_of_length(std::size_t length) {
    // The bytes that the encoding adds around the payload are not assumed. Payload sizes from 0
    // upwards are encoded until the total matches, and a payload longer than the whole target
    // could not fit, so the search stops at length.
    auto batch = std::make_shared<Protocol::CSendEvents>();
    auto event = std::make_shared<Protocol::BiEvent>();
    batch->BiEvents.Add(event);
    for (std::size_t payload = 0; payload <= length; ++payload) {
        event->Payload = platform::proto::ByteString(std::string(payload, 'x'));
        if (batch->Serialize().size() == length) return batch;
    }
    // A plain failure and not an ASSERT, because ASSERT macros need a function that returns void.
    // The test goes on with the last batch tried.
    ADD_FAILURE() << "no batch of " << length << " bytes";
    return batch;
}

class KitClient : public ::testing::Test {
protected:
    void SetUp() override {
        kit = &world.CreateGameObject("Kit").AddComponent<OstrelProtocolManager>();
        kit->Configure(server.Host(), kSecret);
    }

    Outcome& send(std::shared_ptr<Protocol::CSendEvents> batch) {
        // The callbacks and the caller keep references to this element. A deque leaves them valid
        // when a later send appends another outcome, where a vector could move its elements.
        Outcome& outcome = outcomes.emplace_back();
        kit->Send<Protocol::CSendEvents, Protocol::SSendEvents>(
            std::move(batch),
            [&outcome, this](std::shared_ptr<Protocol::SSendEvents> reply) {
                ++outcome.calls;
                outcome.responded = true;
                outcome.reply = reply;
                // Thrown only after the outcome is recorded, so a test can see that the response
                // came first and the error after it.
                if (throw_in_response) throw std::runtime_error("response handler broke");
            },
            [&outcome](Protocol::ErrorCode code, const std::string& message,
                       std::shared_ptr<Protocol::SSendEvents> reply) {
                ++outcome.calls;
                outcome.code = code;
                outcome.message = message;
                outcome.error_reply = reply;
            });
        return outcome;
    }
    // Frames and real time both have to pass, since the server answers over a socket while the
    // manager is driven by the world. The sleep keeps the loop from spinning, and the ten seconds
    // limit a test that gets no answer. A failed ASSERT here ends this helper, not the calling
    // test.
    void run_until_answered(const Outcome& outcome, int min_calls = 1) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (outcome.calls < min_calls && std::chrono::steady_clock::now() < until) {
            world.RunFrame(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(outcome.calls, min_calls);
        // These frames check nothing themselves. A late second callback would raise calls, which a
        // test can then compare, as the reply table below does.
        for (int i = 0; i < 5; ++i)
            world.RunFrame(0.016f);  // nothing more may follow
    }
    Reply kit_reply(std::vector<std::pair<std::string, std::string>> headers, unsigned status = 200) {
        // Starting from the success reply keeps a body the client can decipher. The headers are
        // replaced as a whole, so a case that passes none really has no x-errno.
        Reply reply = server.SuccessReply();
        reply.Status = status;
        reply.Headers = std::move(headers);
        return reply;
    }
    void answer(Reply reply) {
        // The handler holds its own copy of the reply and returns it for each request, so the
        // caller's local may go out of scope.
        server.SetHandler([reply](const KitTestServer::Received&) { return reply; });
    }

    // Members are destroyed in reverse order, so the world, with the manager in it, goes before
    // the server it talks to.
    KitTestServer server{kSecret};
    platform::engine::World world;
    OstrelProtocolManager* kit = nullptr;
    std::deque<Outcome> outcomes;
    bool throw_in_response = false;
};

// 1024 bytes is the last size sent uncompressed; the next test takes the first size past the
// limit.
TEST_F(KitClient, PostsAtMost1024BytesPlainWithTheKitHeaders) {
    auto batch = batch_of_length(1024);
    Outcome& outcome = send(batch);
    run_until_answered(outcome);
    EXPECT_TRUE(outcome.responded);
    ASSERT_NE(outcome.reply, nullptr);

    const auto requests = server.KitRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& raw = requests[0].Raw;
    EXPECT_EQ(raw.Method, "POST");
    EXPECT_EQ(raw.Target, "/bi");
    EXPECT_FALSE(raw.HasHeader("x-gzip"));
    // The wire body is as long as the plain batch, so enciphering must change the bytes without
    // adding any.
    EXPECT_EQ(raw.RawBody.size(), 1024u);
    EXPECT_NE(raw.RawBody, batch->Serialize());  // enciphered on the wire
    EXPECT_EQ(requests[0].Plain, batch->Serialize());
    const std::pair<const char*, const char*> headers[] = {{"x-type", "protobuf"},
                                                           {"content-type", "application/octet-stream"},
                                                           {"x-method", "POST"},
                                                           {"x-accept-gzip", "1"},
                                                           {"x-platform", "Google"},
                                                           {"x-client-version-code", "1"},
                                                           {"user-agent", "com.wendrake.plinthar"}};
    for (const auto& [name, value] : headers)
        EXPECT_EQ(raw.Header(name), value) << name;
    EXPECT_TRUE(raw.HasHeader("x-client-version-name"));
    EXPECT_FALSE(raw.HasHeader("x-debug-player-id"));  // no player record yet
}

TEST_F(KitClient, Gzips1025BytesAndMarksThem) {
    auto batch = batch_of_length(1025);
    Outcome& outcome = send(batch);
    run_until_answered(outcome);
    EXPECT_TRUE(outcome.responded);
    const auto requests = server.KitRequests();
    ASSERT_EQ(requests.size(), 1u);
    // One byte more than the plain case turns compression on, and the header is how the receiver
    // knows to inflate the body.
    EXPECT_EQ(requests[0].Raw.Header("x-gzip"), "1");
    EXPECT_LT(requests[0].Raw.RawBody.size(), 1025u);  // the filler compresses
    // Stops the test before Events is dereferenced for a body that did not parse.
    ASSERT_TRUE(requests[0].Parsed);
    EXPECT_TRUE(requests[0].Events->Equals(*batch));
}

TEST_F(KitClient, AnEmptyBatchIsPostedWithoutABody) {
    Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
    run_until_answered(outcome);
    EXPECT_TRUE(outcome.responded);
    ASSERT_EQ(server.RequestCount(), 1u);
    // Checks the raw request, because the point is that nothing at all is on the wire, not even an
    // enciphered or gzipped empty message.
    EXPECT_TRUE(server.Requests()[0].RawBody.empty());
}

TEST_F(KitClient, ReplyHeadersAndStatusGiveTheKitCodes) {
    struct Case {
        const char* name;
        Reply reply;
        std::optional<int> code;  // none: the response callback
        // Null skips the text check. The garbage case uses it, so the wording of a parse failure
        // is left open.
        const char* message;
        // Whether the error callback also receives the parsed reply. Not checked for cases that
        // expect a response.
        bool reply_attached;
    };
    // Enciphered as a genuine reply would be, so the client gets these three bytes back and the
    // failure comes from their content, not from the cipher.
    std::vector<uint8_t> garbage = server.Encipher({0xFF, 0xFF, 0xFF});
    Reply broken = kit_reply({{"x-errno", "0"}});
    broken.Body = garbage;
    // The capitals check that the header name is matched without regard to case. The body is
    // compressed first and enciphered second, so the client has to decipher before it inflates;
    // the result is an empty message, which counts as a valid reply.
    Reply zipped = kit_reply({{"x-errno", "0"}, {"X-GZIP", "1"}});
    zipped.Body = server.Encipher(platform::net::http::Gzip(std::vector<std::uint8_t>{}));
    // No bytes at all is not a gzip stream, so the client must accept an empty body without trying
    // to inflate it, even when the marker is set.
    Reply empty_zipped = kit_reply({{"x-errno", "0"}, {"x-gzip", "1"}});
    empty_zipped.Body.clear();
    // A missing or non-numeric errno counts as error 1, while a negative one counts as success.
    // The HTTP status can override the errno: status 404 with errno 0 gives code 6 with the
    // message "404" and no reply, yet 304 with errno 0 is still a response. An errno sent without
    // x-errmsg, such as 185, gets the message "Unknow".
    const std::vector<Case> cases = {
        {"no errno", kit_reply({}), 1, "Unknow", true},
        {"errno not a number", kit_reply({{"x-errno", "abc"}}), 1, "Unknow", true},
        {"negative errno", kit_reply({{"x-errno", "-3"}}), std::nullopt, "", false},
        {"server error", kit_reply({{"x-errno", "16"}, {"x-errmsg", "token expired"}}), 16, "token expired",
         true},
        {"unnamed number", kit_reply({{"x-errno", "185"}}), 185, "Unknow", true},
        {"not found", kit_reply({{"x-errno", "0"}}, 404), 6, "404", false},
        {"not modified", kit_reply({{"x-errno", "0"}}, 304), std::nullopt, "", false},
        {"garbage body", broken, 1, nullptr, false},
        {"capital gzip marker", zipped, std::nullopt, "", false},
        {"gzip marker, empty body", empty_zipped, std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        // The cases share one server and one manager, so the reply has to be replaced before the
        // next send.
        answer(c.reply);
        Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
        run_until_answered(outcome);
        EXPECT_EQ(outcome.calls, 1) << c.name;
        if (!c.code) {
            EXPECT_TRUE(outcome.responded) << c.name << ": " << outcome.message;
            // Success rows end here; the code, message and reply checks below apply only to
            // errors.
            continue;
        }
        ASSERT_TRUE(outcome.code.has_value()) << c.name;
        EXPECT_EQ(*outcome.code, *c.code) << c.name;
        if (c.message) {
            EXPECT_EQ(outcome.message, c.message) << c.name;
        }
        EXPECT_EQ(outcome.error_reply != nullptr, c.reply_attached) << c.name;
    }
}

TEST_F(KitClient, AnErrorNumberIsLoggedByName) {
    tarvane_test_support::LogCapture log;
    // Without an errno the client reports code 1, which the log line must show by name and not as
    // a number.
    answer(kit_reply({}));
    Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
    run_until_answered(outcome);
    EXPECT_TRUE(log.Contains("[E]> Http CSendEvents ErrorCode: UnknownError, ErrorMsg: Unknow"))
        << ::testing::PrintToString(log.Texts());
    for (const auto& text : log.Texts())
        EXPECT_EQ(text.find(kSecret), std::string::npos);
}

TEST_F(KitClient, AnUnknownRequestTypeFailsInsideSend) {
    std::optional<int> code;
    std::string message;
    // ClientConfig has no entry in the request mapping. The null response callback is never
    // reached on this path.
    kit->Send<Protocol::ClientConfig, Protocol::SSendEvents>(
        std::make_shared<Protocol::ClientConfig>(), nullptr,
        [&](Protocol::ErrorCode c, const std::string& m, std::shared_ptr<Protocol::SSendEvents>) {
            code = c;
            message = m;
        });
    ASSERT_TRUE(code.has_value());  // before Send returned
    EXPECT_EQ(*code, Protocol::API_NOT_EXISTS_ERROR);
    EXPECT_EQ(message, "api mapping not found: ClientConfig");
    // Gives a request that was wrongly queued the chance to reach the server before the count is
    // checked.
    for (int i = 0; i < 20; ++i)
        world.RunFrame(0.016f);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(KitClient, AFailingResponseHandlerIsFollowedByAnError) {
    throw_in_response = true;
    Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
    // Waits for two callbacks: the response, whose handler throws, and the error that reports the
    // exception.
    run_until_answered(outcome, 2);
    EXPECT_TRUE(outcome.responded);
    ASSERT_TRUE(outcome.code.has_value());
    EXPECT_EQ(*outcome.code, Protocol::UNKNOWN_ERROR);
    EXPECT_NE(outcome.message.find("response handler broke"), std::string::npos);
    // Searches for part of the type name only, since the full spelling of a C++ type name differs
    // between compilers.
    EXPECT_NE(outcome.message.find("runtime_error"), std::string::npos);
}

TEST_F(KitClient, AStallPastTheLimitIsATimeout) {
    // The server stalls ten times longer than this cap, 3000 ms against 300, so the reply cannot
    // win the race, and both fit well within the ten seconds the helper waits.
    kit->SetTimeoutCapMilliseconds(300);
    Reply slow = server.SuccessReply();
    slow.Stall = std::chrono::milliseconds(3000);
    answer(slow);
    Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
    run_until_answered(outcome);
    ASSERT_TRUE(outcome.code.has_value());
    EXPECT_EQ(*outcome.code, Protocol::HTTP_TIMEOUT_ERROR);
    EXPECT_EQ(outcome.message, "HttpRequest Timeout");
}

TEST_F(KitClient, ARefusedConnectionIsAnUnknownErrorWithTheReason) {
    server.SetRefusing(true);
    Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
    run_until_answered(outcome);
    ASSERT_TRUE(outcome.code.has_value());
    EXPECT_EQ(*outcome.code, Protocol::UNKNOWN_ERROR);
    // The reason depends on the system's network error, so only its presence is checked.
    EXPECT_FALSE(outcome.message.empty());
}

TEST_F(KitClient, WithoutAKeyOrAHostNothingIsSentAndTheCallerHearsBack) {
    for (const auto& [host, secret] : {std::pair<std::string, std::string>{server.Host(), ""},
                                       std::pair<std::string, std::string>{"", kSecret}}) {
        // Replaces what SetUp configured: first a host without a key, then a key without a host.
        kit->Configure(host, secret);
        Outcome& outcome = send(std::make_shared<Protocol::CSendEvents>());
        // No frame has run since send, so the error must have been reported inside Send.
        ASSERT_TRUE(outcome.code.has_value());
        EXPECT_EQ(*outcome.code, Protocol::UNKNOWN_ERROR);
        EXPECT_FALSE(outcome.message.empty());
    }
    for (int i = 0; i < 10; ++i)
        world.RunFrame(0.016f);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(KitClient, TheSecretIsNeverLoggedAndPlainHostsAreWarned) {
    tarvane_test_support::LogCapture log;
    // Only Configure is exercised and nothing is sent, so no server has to listen at this address.
    // The http scheme alone must cause exactly one warning.
    kit->Configure("http://127.0.0.1:1", "very-secret-value");
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 1u);
    for (const auto& text : log.Texts())
        EXPECT_EQ(text.find("very-secret-value"), std::string::npos);
}

}  // namespace
