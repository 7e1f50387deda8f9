#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

class Framework;
class IConfigSource;

// The developer panel's cheat requests. Each sends one debug message and waits for its reply. The
// client's copy of the player changes only by what the server answered, so a refused request
// (a host that does not allow debug) leaves it as it was. A reply is applied to the record that
// was current when the request left, and dropped when that record has been replaced since (a
// reset or a new login); it never touches the panel, which has closed by then.
class DebugPanelRequests {
public:
    // Decimal with optional sign and surrounding white space; the whole text must be the number.
    static bool TryParseInt32(const std::string& text, std::int32_t& value);
    static bool TryParseInt64(const std::string& text, std::int64_t& value);

    // The entry set_resource sends: a copy of the player's entry (or a new one) holding count
    // copies; a locked card given copies is unlocked at its base level for one of them and
    // upgraded as far as the rest pay for. The player record is not changed.
    static std::shared_ptr<Common::ResourceData> MakeResourceEntry(const Common::PlayerData& player,
                                                                   std::int32_t resource_id,
                                                                   std::int32_t count,
                                                                   const IConfigSource& config);

    static void SetResource(Framework& framework, std::int32_t resource_id, std::int32_t count);
    static void SetBpCoin(Framework& framework, std::int32_t count);
    static void SetMedalCount(Framework& framework, std::int32_t count);
    // -1 keeps that count.
    static void SetPvpPveTimes(Framework& framework, std::int32_t pvp_times, std::int32_t pve_times);
    // The milliseconds of a time given in whole seconds; false when the clock cannot hold it
    // (Utils::CanHoldTimestamp), and then nothing may be sent.
    static bool TryTimestampOfSeconds(std::int64_t seconds, std::int64_t& milliseconds);
    // Sends nothing for a time the clock cannot hold.
    static void SetTimestamp(Framework& framework, bool resume, std::int64_t seconds);
};

}  // namespace DIDadezazev
