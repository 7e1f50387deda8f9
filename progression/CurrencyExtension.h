#pragma once

#include <cstdint>
#include <string>

#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

// Get, set, add and spend one entry of the player's resource table (currencies and card copies
// alike). Every operation creates the entry when it is missing. Balances saturate at the int32
// range instead of wrapping.
class CurrencyExtension {
public:
    static std::int32_t GetCurrency(Common::PlayerData& player_data, std::int32_t id);
    static std::int32_t SetCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count);
    // count must be 0 or more; a negative count throws std::invalid_argument and changes nothing.
    static std::int32_t AddCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count);
    // count must be 1 or more (else std::invalid_argument). A short balance answers false and
    // changes nothing; least_count is what remains, or what is held when the cost failed.
    static bool CostCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count);
    static bool CostCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count,
                             std::int32_t& least_count);

private:
    static std::string currency_name(std::int32_t id);
};

}  // namespace DIDadezazev::Progression
