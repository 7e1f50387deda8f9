/*
 * Reads and writes the asset settings as JSON. The two item lists share one template reader, which
 * picks the try_read_item overload by the item type; scalar members go through the shared member
 * readers. The names used in ToJson and in the readers have to stay the same, or a written value
 * comes back as its default without an error.
 */
#include "framework/resources/AssetVersionFile.h"

#include "framework/resources/JsonMembers.h"

namespace DIDadezazev {

namespace {
using json_members::TryFind;
using json_members::TryRead;

// A member that is missing keeps the default of the struct: {"Path": "UI"} gives InPackage true
// and both pack flags false.
bool try_read_item(const nlohmann::ordered_json& json, AssetVersionFile_AssetConfigItem& item,
                   std::string& error) {
    return TryRead(json, "Path", item.Path, error) && TryRead(json, "InPackage", item.InPackage, error) &&
           TryRead(json, "IsPackAssetBundle", item.IsPackAssetBundle, error) &&
           TryRead(json, "IsPackAllChild", item.IsPackAllChild, error);
}

bool try_read_item(const nlohmann::ordered_json& json, AssetVersionFile_SpriteAtlasConfigItem& item,
                   std::string& error) {
    return TryRead(json, "Path", item.Path, error) && TryRead(json, "AtlasName", item.AtlasName, error);
}

// {"ItemList": [...]} into a list of items.
template <class Item>
bool try_read_item_list(const nlohmann::ordered_json& json, const char* name, std::vector<Item>& items,
                        std::string& error) {
    const nlohmann::ordered_json* config = nullptr;
    const nlohmann::ordered_json* list = nullptr;
    // Two levels are opened: the named object, then the array in it. If either is missing or null
    // the list stays as it was and the read succeeds; another kind fails.
    if (!TryFind(json, name, false, config, error)) return false;
    if (config == nullptr) return true;
    if (!TryFind(*config, "ItemList", true, list, error)) return false;
    if (list == nullptr) return true;
    for (const nlohmann::ordered_json& element : *list) {
        // A new item for each element, so a member missing in one cannot take the value of the
        // element before it.
        Item item;
        if (!element.is_object()) {
            error = std::string("an item of ") + name + " is not an object";
            return false;
        }
        // The checks inside use find by name, so the element must already be known to be an
        // object. Items read before a failing one remain in the list.
        if (!try_read_item(element, item, error)) return false;
        items.push_back(std::move(item));
    }
    return true;
}
}  // namespace

nlohmann::ordered_json AssetVersionFile::ToJson() const {
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    // The JSON library makes an object of a braced list whose elements are all pairs starting with
    // a string, so this appends one object per folder, not a nested array.
    for (const AssetVersionFile_AssetConfigItem& item : AssetConfig.ItemList)
        assets.push_back({{"Path", item.Path},
                          {"InPackage", item.InPackage},
                          {"IsPackAssetBundle", item.IsPackAssetBundle},
                          {"IsPackAllChild", item.IsPackAllChild}});
    nlohmann::ordered_json atlases = nlohmann::ordered_json::array();
    for (const AssetVersionFile_SpriteAtlasConfigItem& item : SpriteAtlasConfig.ItemList)
        atlases.push_back({{"Path", item.Path}, {"AtlasName", item.AtlasName}});
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["LoadFromAssetBundle"] = LoadFromAssetBundle;
    json["IOSVersion"] = IOSVersion;
    json["AndroidVersion"] = AndroidVersion;
    // The double braces make an object with one member: an empty list is written as {"ItemList":
    // []}. That is the wrapping try_read_item_list expects.
    json["AssetConfig"] = {{"ItemList", std::move(assets)}};
    json["SpriteAtlasConfig"] = {{"ItemList", std::move(atlases)}};
    return json;
}

bool AssetVersionFile::TryFromJson(const nlohmann::ordered_json& json, AssetVersionFile& file,
                                   std::string& error) {
    // Old content is dropped first, so a file object used twice does not gather the items of both
    // reads. After a failure it holds what was read up to the bad member.
    file = AssetVersionFile();
    if (!json.is_object()) {
        error = "the asset settings are not a JSON object";
        return false;
    }
    return TryRead(json, "LoadFromAssetBundle", file.LoadFromAssetBundle, error) &&
           TryRead(json, "IOSVersion", file.IOSVersion, error) &&
           TryRead(json, "AndroidVersion", file.AndroidVersion, error) &&
           try_read_item_list(json, "AssetConfig", file.AssetConfig.ItemList, error) &&
           try_read_item_list(json, "SpriteAtlasConfig", file.SpriteAtlasConfig.ItemList, error);
}

}  // namespace DIDadezazev
