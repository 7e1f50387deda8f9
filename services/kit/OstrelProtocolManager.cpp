/*
 * Carries one kit request from message to callback. on_init reads the host and key and stores them
 * through Configure; send then finds the table row, serialises, compresses, encrypts and posts the
 * message, and waits frame by frame. read_reply undoes those steps on the answer and picks the
 * callback. It throws on a reply it cannot decode, and send turns that into an error callback.
 */
#include "services/kit/OstrelProtocolManager.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneLobbyServerConfig.h"
#include "framework/core/Logger.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "platform/engine/system/Application.h"
#include "platform/net/http/Gzip.h"
#include "platform/net/http/HttpRequest.h"
#include "platform/proto/MessageParser.h"
#include "platform/proto/Registry.h"
#include "platform/text/Format.h"
#include "services/kit/APIConfig.h"
#include "services/kit/KitNames.h"
#include "services/kit/RC4.h"

namespace DIDadezazev {

using platform::net::http::HttpRequest;
using platform::net::http::HttpRequestState;
using platform::net::http::HttpResponse;
namespace Protocol = OstrelSDK::Network::API::Protocol;

namespace {
// The log text in on_init spells this number out as well, so change both together.
constexpr std::int32_t kKitConfigId = 201;

// Gives the readable name of the exception's actual type, or the raw type name when demangling
// fails. The demangled buffer comes from malloc, so it is released with free, which accepts null
// too.
std::string kind_of(const std::exception& failure) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && name ? name : typeid(failure).name();
    std::free(name);
    return kind;
}

// The innermost cause of a failure, as text: its kind and its message.
std::string innermost_text(const std::exception& failure) {
    try {
        // Throws only when the exception carries another one inside; the handler then recurses, so
        // a chain of three reports just the deepest. Without a nested one, control falls through
        // to the text below.
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        return innermost_text(inner);
    } catch (...) {
        return "unknown failure";
    }
    return kind_of(failure) + ": " + failure.what();
}

// The first value read as a decimal 32-bit integer; 1 when missing, empty or not a number.
std::int32_t error_number(const HttpResponse& response) {
    const std::optional<std::string> value = response.FirstHeaderValue("x-errno");
    if (!value || value->empty()) return Protocol::UNKNOWN_ERROR;
    std::int32_t number = 0;
    const char* end = value->data() + value->size();
    const auto [at, error] = std::from_chars(value->data(), end, number);
    // The whole value must be used up: "12" gives 12, but "12a", " 12" and a number beyond 32 bits
    // all give UNKNOWN_ERROR.
    if (error != std::errc() || at != end) return Protocol::UNKNOWN_ERROR;
    return number;
}
}  // namespace

// The environment variable replaces the host only. The key still comes from the row, so without a
// row it stays empty and sends fail even with a host given.
Routine OstrelProtocolManager::on_init(ParamList) {
    ConfigManager* config = Framework() ? Framework()->ConfigManager() : nullptr;
    std::shared_ptr<const TarvaneLobbyServerConfig> row =
        config ? config->Config<TarvaneLobbyServerConfig>(kKitConfigId) : nullptr;
    std::string host = row ? row->BIHost : "";
    // A local kit server can be named without rebuilding the packaged tables.
    if (const char* given = std::getenv(HostEnvironmentVariable); given != nullptr && *given != '\0')
        host = given;
    if (row == nullptr) Logger::Log("OstrelProtocolManager: no service-kit settings (lobby server 201)");
    Configure(std::move(host), row ? row->BISecret : "");
    co_await platform::engine::NextFrame();
}

// May be called again later. A reply is decrypted with the key held when it arrives, so change the
// key only while no send is in flight.
void OstrelProtocolManager::Configure(std::string host, const std::string& secret) {
    _host = std::move(host);
    _secret.assign(secret.begin(), secret.end());
    // The key itself is never written anywhere.
    if (_host.empty()) {
        Logger::Log("OstrelProtocolManager: no service-kit host configured; analytics stay queued");
    } else if (_host.rfind("https://", 0) != 0) {
        Logger::Warning("OstrelProtocolManager: BIHost is not https, the analytics travel unprotected: " +
                        _host);
    }
    if (_secret.empty())
        Logger::Warning("OstrelProtocolManager: BISecret is empty; sends fail until one is set");
}

OstrelProtocolManager::Bytes OstrelProtocolManager::gzip(std::span<const std::uint8_t> bytes) {
    return platform::net::http::Gzip(bytes);
}

OstrelProtocolManager::Bytes OstrelProtocolManager::gunzip(std::span<const std::uint8_t> bytes) {
    Bytes output;
    std::string error;
    if (!platform::net::http::TryGunzip(bytes, output, error)) throw std::runtime_error(error);
    return output;
}

// Empty when the shared data, the player or the player's InfoData is absent; fill_headers then
// leaves the header out.
std::string OstrelProtocolManager::debug_player_id() const {
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    if (share == nullptr) return "";
    const auto& player = share->Data<CommonShareData>()->PlayerData();
    if (player == nullptr || player->InfoData == nullptr) return "";
    return std::to_string(player->InfoData->SequenceId);
}

void OstrelProtocolManager::fill_headers(HttpRequest& request, const std::string& method) const {
    request.SetHeader("x-type", "protobuf");
    request.SetHeader("content-type", "application/octet-stream");
    request.SetHeader("x-method", method);
    request.SetHeader("x-accept-gzip", "1");
    request.SetHeader("x-platform", KitPlatformName(GetPlatform()));
    request.SetHeader("x-client-version-name", platform::engine::Application::Version());
    request.SetHeader("x-client-version-code", "1");
    request.SetHeader("User-Agent", "com.wendrake.plinthar");
    if (const std::string player_id = debug_player_id(); !player_id.empty())
        request.SetHeader("x-debug-player-id", player_id);
}

// The parameters are taken by value because the routine outlives the call that starts it: they
// must last across the frame waits. c2s must not be null.
Routine OstrelProtocolManager::send(MessagePtr c2s, const platform::proto::MessageDescriptor* reply_type,
                                    UntypedResponse on_response, UntypedError on_error) {
    // Failures reported here carry no reply object; only a kit error found by read_reply passes
    // one.
    const auto fail = [&](ErrorCode code, const std::string& message) {
        if (on_error) on_error(code, message, nullptr);
    };
    const std::string type_name = c2s->GetDescriptor().ClassName();
    const APIEntry* entry = APIConfig::Find(type_name);
    if (entry == nullptr) {
        fail(Protocol::API_NOT_EXISTS_ERROR, "api mapping not found: " + type_name);
        co_return;
    }
    // Without a key the cipher cannot run, and without a host there is nowhere to post: both are
    // reported so that the caller always hears back (and retries like any failure).
    if (_secret.empty()) {
        fail(Protocol::UNKNOWN_ERROR, "service kit secret (BISecret) is empty");
        co_return;
    }
    if (_host.empty()) {
        fail(Protocol::UNKNOWN_ERROR, "service kit host (BIHost) is not configured");
        co_return;
    }

    // Host and path are joined as they stand. Each path starts with a slash, so the host should
    // not end with one.
    auto request = std::make_shared<HttpRequest>(_host + entry->uri);
    fill_headers(*request, entry->method);
    Bytes bytes = c2s->Serialize();
    // Exactly 1024 bytes go out as they are, 1025 are compressed. Compression has to come before
    // the cipher, because encrypted bytes hardly shrink.
    if (entry->gzip && bytes.size() > GzipThreshold) {
        request->SetHeader("x-gzip", "1");
        bytes = gzip(bytes);
    }
    bytes = RC4::Encrypt(_secret, bytes);
    request->SetMethod("POST");
    std::int64_t timeout_ms = static_cast<std::int64_t>(entry->timeout) * 1000;
    // The cap can only shorten the limit: with a row of 10 s, a cap of 3000 gives 3000 ms, and a
    // cap of 20000 leaves 10000 ms.
    if (_timeout_cap_ms > 0 && _timeout_cap_ms < timeout_ms) timeout_ms = _timeout_cap_ms;
    request->SetTimeoutMilliseconds(timeout_ms);
    if (!bytes.empty()) request->SetBody(std::move(bytes));
    request->Send();
    ++_in_flight;
    while (!request->IsDone())
        co_await platform::engine::NextFrame();
    // Lowered before the outcome is examined, so a callback that reads InFlight no longer counts
    // its own send.
    --_in_flight;

    switch (request->State()) {
        case HttpRequestState::Error:
            fail(Protocol::UNKNOWN_ERROR, request->ErrorMessage().empty()
                                              ? "HttpRequest Error With No Exception"
                                              : request->ErrorMessage());
            co_return;
        case HttpRequestState::Aborted:
            fail(Protocol::HTTP_ERROR, "HttpRequest Aborted");
            co_return;
        case HttpRequestState::ConnectionTimedOut:
        case HttpRequestState::TimedOut:
            fail(Protocol::HTTP_TIMEOUT_ERROR, "HttpRequest Timeout");
            co_return;
        default:
            break;
    }
    const std::shared_ptr<HttpResponse>& response = request->Response();
    if (response == nullptr) {
        fail(Protocol::HTTP_ERROR, "Empty Response");
        co_return;
    }
    if (!response->IsSuccess()) {
        // The message is the bare status, such as "503"; the body is not read.
        fail(Protocol::HTTP_ERROR, std::to_string(response->StatusCode));
        co_return;
    }
    try {
        // The callbacks run inside this try as well, so an exception thrown by on_response also
        // ends in on_error.
        read_reply(type_name, reply_type, *response, on_response, on_error);
    } catch (const std::exception& failure) {
        fail(Protocol::UNKNOWN_ERROR, innermost_text(failure));
    } catch (...) {
        fail(Protocol::UNKNOWN_ERROR, "unknown failure");
    }
}

void OstrelProtocolManager::read_reply(const std::string& type_name,
                                       const platform::proto::MessageDescriptor* reply_type,
                                       const HttpResponse& response, const UntypedResponse& on_response,
                                       const UntypedError& on_error) {
    // Decrypts first and unpacks second, the reverse of sending. An empty body skips both and goes
    // to the parser as zero bytes.
    Bytes bytes = response.Body.empty() ? Bytes{} : RC4::Decrypt(_secret, response.Body);
    if (!bytes.empty() && response.HasHeader("x-gzip")) bytes = gunzip(bytes);

    // The reply's name is the request's with its first letter replaced: CSendEvents is answered by
    // SSendEvents. A new request type has to keep this naming.
    const std::string reply_name = "S" + type_name.substr(1);
    const platform::proto::MessageParser* parser =
        platform::proto::Registry::FindParser(ProtocolNamespace, reply_name);
    if (parser == nullptr)
        throw std::runtime_error("reply type not found: " + std::string(ProtocolNamespace) + "." +
                                 reply_name);
    MessagePtr reply;
    std::string parse_error;
    if (!parser->TryParseFrom(std::span<const std::uint8_t>(bytes), reply, &parse_error))
        throw std::runtime_error("reply does not parse as " + reply_name + ": " + parse_error);
    // Compares descriptor addresses, so the reply must be of the very type the caller named; the
    // cast in Send relies on that.
    if (&reply->GetDescriptor() != reply_type)
        throw std::runtime_error("reply type " + reply_name + " is not the expected " +
                                 reply_type->ClassName());

    // Read only after the body has parsed, so that an error callback can receive the reply too. A
    // body that does not parse is thus reported as UNKNOWN_ERROR, whatever number the header
    // holds.
    const std::int32_t number = error_number(response);
    // Zero and negative numbers count as success. A missing header reads as 1, so on_response
    // needs the header to be present.
    if (number >= 1) {
        const std::string message = response.FirstHeaderValue("x-errmsg").value_or("");
        const std::string shown = message.empty() ? "Unknow" : message;
        Logger::Error(platform::text::Format("Http {0} ErrorCode: {1}, ErrorMsg: {2}", type_name,
                                             KitErrorCodeName(number), shown));
        if (on_error) on_error(static_cast<ErrorCode>(number), shown, reply);
        return;
    }
    if (on_response) on_response(reply);
}

}  // namespace DIDadezazev
