/*
 * Puts the kit's body format on top of the plain HTTP server. The base records requests raw, and
 * they are decoded only when a test asks, with the same secret that enciphers the replies. A test
 * may replace the default answer through SetHandler and build its own body with Encipher.
 */
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http/Gzip.h"
#include "schemas/bi.msg.h"
#include "services/kit/RC4.h"
#include "tests/support/http/HttpTestServer.h"

namespace tarvane_test_support {

// The service kit as the tests need it: an HttpTestServer whose requests are deciphered, gunzipped
// when "x-gzip" is set and parsed as CSendEvents; by default it answers 200 with "x-errno" 0 and an
// enciphered empty SSendEvents.
class KitTestServer : public HttpTestServer {
public:
    struct KitRequest {
        HttpTestServer::Received Raw;
        std::vector<std::uint8_t> Plain;
        bool Parsed = false;
        std::shared_ptr<OstrelSDK::Network::API::Protocol::CSendEvents> Events;
    };

    explicit KitTestServer(std::string secret) : _secret(std::move(secret)) { Succeed(); }

    // Answers every request with the kit's success.
    void Succeed() {
        SetHandler([this](const Received&) { return SuccessReply(); });
    }
    Reply SuccessReply() const {
        Reply reply;
        reply.Headers = {{"x-errno", "0"}};
        OstrelSDK::Network::API::Protocol::SSendEvents empty;
        reply.Body = Encipher(empty.Serialize());
        return reply;
    }

    // An empty body stays empty and never reaches the cipher; Decode treats empty bodies the same
    // way.
    std::vector<std::uint8_t> Encipher(const std::vector<std::uint8_t>& plain) const {
        return plain.empty() ? plain : DIDadezazev::RC4::Encrypt(key(), plain);
    }

    // Undoes the sender's steps in reverse: decipher first, then gunzip, since the compressed
    // bytes are what was enciphered. If gunzip fails, only Raw is filled and Parsed stays false.
    // If just the parsing fails, Plain still holds the bytes for the test to inspect.
    KitRequest Decode(const Received& raw) const {
        KitRequest request;
        request.Raw = raw;
        std::vector<std::uint8_t> plain =
            raw.RawBody.empty() ? raw.RawBody : DIDadezazev::RC4::Decrypt(key(), raw.RawBody);
        if (raw.HasHeader("x-gzip")) {
            std::vector<std::uint8_t> unzipped;
            std::string error;
            if (!platform::net::http::TryGunzip(plain, unzipped, error)) return request;
            plain = std::move(unzipped);
        }
        request.Plain = plain;
        request.Parsed = OstrelSDK::Network::API::Protocol::CSendEvents::Parser().TryParseFrom(
            std::span<const std::uint8_t>(plain), request.Events);
        return request;
    }
    // Decodes the whole record anew at each call, in the order the requests were recorded.
    std::vector<KitRequest> KitRequests() const {
        std::vector<KitRequest> decoded;
        for (const Received& raw : Requests())
            decoded.push_back(Decode(raw));
        return decoded;
    }

private:
    std::vector<std::uint8_t> key() const { return {_secret.begin(), _secret.end()}; }
    std::string _secret;
};

}  // namespace tarvane_test_support
