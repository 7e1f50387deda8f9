/*
 * Turns advert settings from JSON text into typed rows and gives advert types printable names.
 * TryRead fills a local configuration and hands it over whole, so the caller's object changes only
 * on success.
 */
#include "services/ads/AdsTypes.h"

#include <nlohmann/json.hpp>

namespace DIDadezazev {

const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::None:
            return "None";
        case AdsType::Interstitial:
            return "Interstitial";
        case AdsType::RewardedVideo:
            return "RewardedVideo";
        case AdsType::Banner:
            return "Banner";
    }
    return "None";
}

bool AdsPluginConfiguration::TryRead(const std::string& json_text, AdsPluginConfiguration& configuration,
                                     std::string& error) {
    try {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(json_text);
        AdsPluginConfiguration read;
        read.SDKKey = json.value("SDKKey", "");
        // A missing list gives no rows; a row that is not an object throws, which fails the whole
        // read.
        for (const auto& row : json.value("ConfigItemList", nlohmann::ordered_json::array())) {
            AdsConfigItem item;
            item.AdsPlatform = static_cast<AdsPlatform>(row.value("AdsPlatform", 0));
            // The number is cast unchecked: 7 matches no enumerator, and AdsTypeName falls through
            // to "None" for it.
            item.AdsType = static_cast<DIDadezazev::AdsType>(row.value("AdsType", 0));
            item.Key = row.value("Key", "");
            read.ConfigItemList.push_back(std::move(item));
        }
        configuration = std::move(read);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

}  // namespace DIDadezazev
