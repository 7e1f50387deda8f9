#pragma once

#include <cstdint>

namespace DIDadezazev {

class Framework;

// The diamond purchase of one shop row, shared by the chest detail and the coin confirmation
// windows. The windows close at once, so the reply acts only on what outlives them: the shared
// player record, the toasts and the chest reveal.
class StorePurchase {
public:
    static constexpr const char* LackDiamondText = "You need more diamonds!";
    static constexpr const char* ConnectFailedText = "Connect Failed";

    // Tests the row and the diamonds locally (toasting a refusal) and sends the purchase; true
    // when it was sent. With reveal, a successful reply opens the chest reveal with the rewards.
    static bool Buy(Framework& framework, std::int32_t shop_config_id, bool reveal);
};

}  // namespace DIDadezazev
