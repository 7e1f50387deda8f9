#pragma once

#include <functional>
#include <string>
#include <vector>

namespace DIDadezazev {

enum class AdsType { None = 0, Interstitial = 1, RewardedVideo = 2, Banner = 3 };
enum class AdsPlatform { None = 0, Android = 1, iOS = 2 };
enum class AdsTaskStatus { None = 0, Loading = 1, Loaded = 2, Showing = 3 };

const char* AdsTypeName(AdsType type);

// One advert unit of the settings.
struct AdsConfigItem {
    DIDadezazev::AdsPlatform AdsPlatform = DIDadezazev::AdsPlatform::None;
    DIDadezazev::AdsType AdsType = DIDadezazev::AdsType::None;
    std::string Key;
};

// The advert settings asset.
struct AdsPluginConfiguration {
    std::string SDKKey;
    std::vector<AdsConfigItem> ConfigItemList;

    // Reads the asset's JSON form (enumerations by number); false with an error when malformed.
    static bool TryRead(const std::string& json_text, AdsPluginConfiguration& configuration,
                        std::string& error);
};

}  // namespace DIDadezazev
