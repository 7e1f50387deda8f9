#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/resources/AssetVersionData.h"
#include "platform/engine/assets/AssetBundle.h"

namespace DIDadezazev {

// One loaded archive with the number of times it was handed out.
class AssetBundleData {
public:
    explicit AssetBundleData(std::shared_ptr<platform::engine::AssetBundle> asset_bundle)
        : _asset_bundle(std::move(asset_bundle)) {}

    const std::shared_ptr<platform::engine::AssetBundle>& AssetBundle() const { return _asset_bundle; }
    std::int32_t ReferenceCount() const { return _reference_count; }
    void Retain() { ++_reference_count; }
    void Release() { --_reference_count; }

private:
    std::shared_ptr<platform::engine::AssetBundle> _asset_bundle;
    std::int32_t _reference_count = 0;
};

// The loaded archives by name. Nothing in the game unloads (Release and Clear exist for that).
class AssetBundleCache {
public:
    // Keeps the archive under its own name, or, when the record's Name is empty, under its own name
    // with every "_" read as "/" (logged). Nothing for a missing archive.
    void Add(const std::shared_ptr<platform::engine::AssetBundle>& asset_bundle, const AssetBundleInfo* info);
    // The archive, counting one more reference; none when it is not loaded.
    std::shared_ptr<platform::engine::AssetBundle> Get(const std::string& name);
    bool Exist(const std::string& name) const { return _dict.contains(name); }
    // One reference less; at 0 or below the archive is unloaded (assets taken from it stay) and
    // dropped.
    void Release(const std::string& name);
    void Clear();

    // The count of an archive; 0 when it is not loaded.
    std::int32_t ReferenceCount(const std::string& name) const;
    std::size_t Count() const { return _dict.size(); }

private:
    std::map<std::string, AssetBundleData> _dict;
};

}  // namespace DIDadezazev
