#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/subsystem/Subsystem.h"
#include "platform/proto/Message.h"
#include "schemas/common.msg.h"
#include "schemas/error_code.msg.h"

namespace platform::net::http {
class HttpRequest;
struct HttpResponse;
}  // namespace platform::net::http

namespace DIDadezazev {

// The client of the maker's service kit: posts one request message per send (gzip above 1024
// bytes where the request table allows, then the RC4 body cipher) and hands the parsed reply, or
// a kit error code with a message, to the caller. It keeps nothing between sends; retrying is the
// caller's business. Host and key come from lobby-server row 201 ("BIHost", "BISecret"); an
// empty host means no kit server is configured.
class OstrelProtocolManager : public Subsystem {
public:
    using ErrorCode = OstrelSDK::Network::API::Protocol::ErrorCode;
    using Platform = OstrelSDK::Network::API::Protocol::Platform;
    using Bytes = std::vector<std::uint8_t>;
    using MessagePtr = std::shared_ptr<platform::proto::Message>;
    using UntypedResponse = std::function<void(const MessagePtr&)>;
    using UntypedError = std::function<void(ErrorCode, const std::string&, const MessagePtr&)>;

    static constexpr std::size_t GzipThreshold = 1024;
    static constexpr const char* ProtocolNamespace = "OstrelSDK.Network.API.Protocol";
    // Overrides the configured base address when set.
    static constexpr const char* HostEnvironmentVariable = "TARVANE_KIT_HOST";

    // Starts one send as a step routine of this manager. The table lookup, the request's building
    // and its sending happen inside the call, and so does the error callback of a type without a
    // table row; every other callback comes in a later frame. Either callback may be empty.
    template <class TC2S, class TS2C>
    void Send(std::shared_ptr<TC2S> c2s, std::function<void(std::shared_ptr<TS2C>)> on_response,
              std::function<void(ErrorCode, const std::string&, std::shared_ptr<TS2C>)> on_error) {
        UntypedResponse response;
        if (on_response)
            response = [on_response](const MessagePtr& reply) {
                on_response(std::dynamic_pointer_cast<TS2C>(reply));
            };
        UntypedError error;
        if (on_error)
            error = [on_error](ErrorCode code, const std::string& message, const MessagePtr& reply) {
                on_error(code, message, std::dynamic_pointer_cast<TS2C>(reply));
            };
        StartRoutine(send(std::move(c2s), &TS2C::Descriptor(), std::move(response), std::move(error)));
    }

    static Platform GetPlatform() { return OstrelSDK::Network::API::Protocol::PLATFORM_GOOGLE; }
    static Bytes gzip(std::span<const std::uint8_t> bytes);
    // Throws std::runtime_error when the bytes are not one gzip member.
    static Bytes gunzip(std::span<const std::uint8_t> bytes);

    const std::string& Host() const { return _host; }
    // Sets the address and key outright (a host that configures the kit from elsewhere, tests).
    void Configure(std::string host, const std::string& secret);
    // Sends whose request has gone out and whose outcome is not yet handled.
    std::size_t InFlight() const { return _in_flight; }
    // Caps every request's time limit (0: the table's limit alone), for slow-link tuning and tests.
    void SetTimeoutCapMilliseconds(std::int64_t ms) { _timeout_cap_ms = ms; }

protected:
    Routine on_init(ParamList param_list) override;

private:
    Routine send(MessagePtr c2s, const platform::proto::MessageDescriptor* reply_type,
                 UntypedResponse on_response, UntypedError on_error);
    void read_reply(const std::string& type_name, const platform::proto::MessageDescriptor* reply_type,
                    const platform::net::http::HttpResponse& response, const UntypedResponse& on_response,
                    const UntypedError& on_error);
    void fill_headers(platform::net::http::HttpRequest& request, const std::string& method) const;
    std::string debug_player_id() const;

    std::string _host;
    Bytes _secret;
    std::int64_t _timeout_cap_ms = 0;
    std::size_t _in_flight = 0;
};

}  // namespace DIDadezazev
