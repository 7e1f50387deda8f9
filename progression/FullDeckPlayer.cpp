/*
 * Builds a PlayerData record from the resource table, with no stored player behind it. Each
 * accepted row goes in twice: as a cell of the prepare data for its type, and as an unlocked
 * ResourceDict entry under the same id. The finished group is stored last, under the active group
 * id.
 */
#include "progression/FullDeckPlayer.h"

#include "framework/config/records/ConfigRecords.h"

namespace DIDadezazev::Progression {

namespace {

bool is_deck_type(Common::ResourceType type) {
    return type == Common::ResourceType_Tower || type == Common::ResourceType_Producer ||
           type == Common::ResourceType_Conversion || type == Common::ResourceType_Gobble;
}

}  // namespace

std::shared_ptr<Common::PlayerData> MakeFullDeckPlayer(const IConfigSource& config, const std::string& id,
                                                       const std::string& nickname) {
    auto data = std::make_shared<Common::PlayerData>();
    data->InfoData = std::make_shared<Common::PlayerInfoData>();
    data->InfoData->Id = id;
    data->InfoData->Nickname = nickname;
    data->BattleData = std::make_shared<Common::BattleData>();
    auto group = std::make_shared<Common::PrepareGroup>();
    for (const auto& row : config.ConfigList<TarvaneResourceConfig>()) {
        const auto type = static_cast<Common::ResourceType>(row->Type);
        if (!is_deck_type(type) || row->CardWeight <= 0) continue;
        std::shared_ptr<Common::PrepareData> prepare;
        if (!group->PrepareDict.TryGetValue(type, prepare)) {
            prepare = std::make_shared<Common::PrepareData>();
            prepare->Type = type;
            // The dictionary and prepare share one object, so cells added below reach the stored
            // group.
            group->PrepareDict.Set(type, prepare);
        }
        auto cell = std::make_shared<Common::PrepareCellData>();
        cell->ReferenceId = row->ID;
        // The count before insertion is the next free key, giving 0, 1, 2 within each type.
        prepare->CellDict.Set(prepare->CellDict.Count(), cell);
        auto resource = std::make_shared<Common::ResourceData>();
        resource->Id = row->ID;
        resource->Level = row->BaseLevel > 0 ? row->BaseLevel : 1;
        resource->Unlock = true;
        data->ResourceDict.Set(row->ID, resource);
    }
    // Keyed by the record's own ActivePrepareGroupId, so a lookup of the active group finds this
    // deck.
    data->PrepareGroupDict.Set(data->ActivePrepareGroupId, group);
    return data;
}

}  // namespace DIDadezazev::Progression
