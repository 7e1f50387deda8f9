#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/Logger.h"
#include "framework/core/Module.h"
#include "framework/resources/AssetBundleCache.h"
#include "framework/root/Framework.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Assets.h"

namespace DIDadezazev {

// Every asset loaded by path comes through here, out of the asset archives in the persistent data
// folder. "Prefab/Tarvane/UI/Common/CommonMessage" is the asset "commonmessage" of the archive
// "prefab/tarvane/ui/common.ab"; an archive's dependencies (from the packaged version record) are
// loaded before it is used, and loaded archives stay for the rest of the process.
class ResourcesManager : public Module<Framework> {
public:
    // A module destroyed without its clean-up (the world torn down) must not stay subscribed.
    ~ResourcesManager() override;

    bool LoadFromAssetBundle() const { return _load_from_asset_bundle; }

    // The asset of kind T (TextAsset, TemplateAsset, AudioClip, SpriteAtlas) at that path; none
    // when the archive or the asset is missing (a missing archive is logged). `use_cache` has no
    // effect.
    template <class T>
    std::shared_ptr<T> LoadResource(std::string_view name, bool use_cache = false) {
        (void)use_cache;
        try {
            std::string asset_name;
            const std::shared_ptr<platform::engine::AssetBundle> bundle = find_asset_bundle(name, asset_name);
            return bundle ? bundle->LoadAsset<T>(asset_name) : nullptr;
        } catch (const std::exception& failure) {
            Logger::Error(failure.what());
            return nullptr;
        }
    }

    // The sprite atlas of that name, from the folder the asset settings give for it.
    std::shared_ptr<platform::engine::SpriteAtlas> LoadSpriteAtlas(const std::string& name);

    const AssetBundleCache& Cache() const { return _asset_bundle_cache; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    std::shared_ptr<platform::engine::AssetBundle> find_asset_bundle(std::string_view name,
                                                                     std::string& asset_name);
    std::shared_ptr<platform::engine::AssetBundle> load_asset_bundle(const std::string& path,
                                                                     std::int32_t depth = 0);
    const AssetBundleInfo* find_info(const std::string& path) const;
    std::shared_ptr<platform::engine::AssetBundle> load_archive_file(const std::string& path);
    void unsubscribe_atlas_requests();

    // Levels 0 to 6 are loaded.
    static constexpr std::int32_t _max_dependency_depth = 6;

    bool _load_from_asset_bundle = false;
    AssetBundleCache _asset_bundle_cache;
    std::map<std::string, std::shared_ptr<platform::engine::SpriteAtlas>> _sprite_atlas_cache;
    std::map<std::string, std::string> _atlas_name_to_path_dict;
    std::int32_t _atlas_request_token = 0;
    std::int32_t _packaged_fallbacks = 0;
};

}  // namespace DIDadezazev
