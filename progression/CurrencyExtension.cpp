/*
 * Reads and writes the Count of one entry in the player's ResourceDict, which every public method
 * reaches through CommonExtension::EnsureGetValue. The methods that add and spend check count
 * before they touch the table, so a rejected argument leaves the record as it was. The error texts
 * name the resource through currency_name.
 */
#include "progression/CurrencyExtension.h"

#include <stdexcept>

#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/SaturatingMath.h"

namespace DIDadezazev::Progression {

using platform::text::Format;

std::int32_t CurrencyExtension::GetCurrency(Common::PlayerData& player_data, std::int32_t id) {
    // A read can insert a missing entry, so player_data is taken as mutable.
    return CommonExtension::EnsureGetValue(player_data.ResourceDict, id)->Count;
}

std::int32_t CurrencyExtension::SetCurrency(Common::PlayerData& player_data, std::int32_t id,
                                            std::int32_t count) {
    CommonExtension::EnsureGetValue(player_data.ResourceDict, id)->Count = count;
    return count;
}

std::int32_t CurrencyExtension::AddCurrency(Common::PlayerData& player_data, std::int32_t id,
                                            std::int32_t count) {
    if (count < 0)
        throw std::invalid_argument(
            Format("AddCurrency[{0}]: count must big than 0, now: count={1}", currency_name(id), count));
    const auto entry = CommonExtension::EnsureGetValue(player_data.ResourceDict, id);
    // A balance of 2147483600 plus 100 stops at 2147483647, so the returned balance can be lower
    // than the old one plus count.
    entry->Count = SaturatingMath::Add(entry->Count, count);
    return entry->Count;
}

bool CurrencyExtension::CostCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count) {
    // Takes the remainder that callers of this overload did not ask for.
    std::int32_t least_count = 0;
    return CostCurrency(player_data, id, count, least_count);
}

bool CurrencyExtension::CostCurrency(Common::PlayerData& player_data, std::int32_t id, std::int32_t count,
                                     std::int32_t& least_count) {
    if (count <= 0)
        throw std::invalid_argument(
            Format("CostCurrency[{0}]: count must big than 0, now: count={1}", currency_name(id), count));
    const auto entry = CommonExtension::EnsureGetValue(player_data.ResourceDict, id);
    if (count > entry->Count) {
        least_count = entry->Count;
        return false;
    }
    // Here 1 <= count <= Count, so plain subtraction cannot overflow or go below 0: 5 held and 5
    // spent leaves 0.
    entry->Count -= count;
    least_count = entry->Count;
    return true;
}

// The CurrencyID member name without its prefix, as the error texts show it.
std::string CurrencyExtension::currency_name(std::int32_t id) {
    switch (id) {
        case static_cast<std::int32_t>(Common::CurrencyID::CurrencyID_None):
            return "None";
        case static_cast<std::int32_t>(Common::CurrencyID::CurrencyID_Coin):
            return "Coin";
        case static_cast<std::int32_t>(Common::CurrencyID::CurrencyID_Diamond):
            return "Diamond";
        case static_cast<std::int32_t>(Common::CurrencyID::CurrencyID_PVEStone):
            return "Pvestone";
        // Card ids pass through the same methods and have no name here, so they print as digits.
        default:
            return std::to_string(id);
    }
}

}  // namespace DIDadezazev::Progression
