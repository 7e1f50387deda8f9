/*
 * Builds the ordered list that ties each configuration table's resource path to the C++ record
 * type it is read into. A small template helper makes one entry, the constructor fills the list
 * with the built-in tables, and CreateFull() puts the battle-map entry behind them. A registry
 * made with the plain constructor lacks that last entry, so whoever makes one directly has to push
 * it through RegisteredConfigList() if the battle maps are needed.
 */
#include "framework/config/records/ConfigRegistry.h"

#include "framework/config/BattleMapConfigReader.h"
#include "framework/config/records/ConfigRecordReaders.h"
#include "framework/config/records/ConfigRecords.h"

namespace DIDadezazev {

namespace {
// T selects the record type while class_name is handed over as plain text. The two are independent
// for the compiler: renaming a record type leaves its string as it was, and a string that belongs
// to another record still compiles.
template <class T>
ConfigRegistration registration(std::string path, std::string class_name) {
    return {std::move(path), ConfigClass::Of<T>(std::move(class_name))};
}
}  // namespace

// Each class name here is the last segment of the path plus "Config", as in
// "Config/Tarvane/TarvaneShop" with "TarvaneShopConfig". Type, path and name have to be kept in
// step by hand when a table is added. The entries keep the order written, and a repeated path is
// neither merged nor rejected.
ConfigRegistry::ConfigRegistry()
    : _registered_config_list{
          registration<TarvaneBattleServerConfig>("Config/Server/TarvaneBattleServer",
                                                  "TarvaneBattleServerConfig"),
          registration<TarvaneRobotConfig>("Config/Server/TarvaneRobot", "TarvaneRobotConfig"),
          registration<TarvaneLobbyServerConfig>("Config/Server/TarvaneLobbyServer",
                                                 "TarvaneLobbyServerConfig"),
          registration<CommonConfig>("Config/Common/Common", "CommonConfig"),
          registration<TarvaneBattleElementConfig>("Config/Tarvane/TarvaneBattleElement",
                                                   "TarvaneBattleElementConfig"),
          registration<TarvaneBattleWaveConfig>("Config/Tarvane/TarvaneBattleWave",
                                                "TarvaneBattleWaveConfig"),
          registration<TarvaneConfig>("Config/Tarvane/Tarvane", "TarvaneConfig"),
          registration<TarvaneBattleMapRewardConfig>("Config/Tarvane/TarvaneBattleMapReward",
                                                     "TarvaneBattleMapRewardConfig"),
          registration<TarvaneBattlePassConfig>("Config/Tarvane/TarvaneBattlePass",
                                                "TarvaneBattlePassConfig"),
          registration<TarvaneBattleLevelConfig>("Config/Tarvane/TarvaneBattleLevel",
                                                 "TarvaneBattleLevelConfig"),
          registration<TarvaneBattleProductConfig>("Config/Tarvane/TarvaneBattleProduct",
                                                   "TarvaneBattleProductConfig"),
          registration<TarvaneResourceTypeConfig>("Config/Tarvane/TarvaneResourceType",
                                                  "TarvaneResourceTypeConfig"),
          registration<TarvaneBattleUnitUpgradeCardConfig>("Config/Tarvane/TarvaneBattleUnitUpgradeCard",
                                                           "TarvaneBattleUnitUpgradeCardConfig"),
          registration<TarvaneBattlePassSeasonConfig>("Config/Tarvane/TarvaneBattlePassSeason",
                                                      "TarvaneBattlePassSeasonConfig"),
          registration<TarvaneResourceConfig>("Config/Tarvane/TarvaneResource", "TarvaneResourceConfig"),
          registration<TarvaneBattleUnitConfig>("Config/Tarvane/TarvaneBattleUnit",
                                                "TarvaneBattleUnitConfig"),
          registration<TarvaneMonsterCollectionConfig>("Config/Tarvane/TarvaneMonsterCollection",
                                                       "TarvaneMonsterCollectionConfig"),
          registration<TarvaneGuideStepConfig>("Config/Tarvane/TarvaneGuideStep", "TarvaneGuideStepConfig"),
          registration<TarvaneShopConfig>("Config/Tarvane/TarvaneShop", "TarvaneShopConfig"),
          registration<TarvaneTreasureChestConfig>("Config/Tarvane/TarvaneTreasureChest",
                                                   "TarvaneTreasureChestConfig"),
          registration<TarvaneBattleUnitBattleMergeConfig>("Config/Tarvane/TarvaneBattleUnitBattleMerge",
                                                           "TarvaneBattleUnitBattleMergeConfig"),
          registration<TarvaneBattleClassifyRelationConfig>("Config/Tarvane/TarvaneBattleClassifyRelation",
                                                            "TarvaneBattleClassifyRelationConfig"),
          registration<TarvaneTipConfig>("Config/Tarvane/TarvaneTip", "TarvaneTipConfig"),
          registration<TarvaneBattleMapConfig>("Config/Tarvane/TarvaneBattleMap", "TarvaneBattleMapConfig"),
      } {}

// The constructor has already placed its 24 entries when the push runs, so the battle-map entry
// lands at index 24 and the list holds 25. Each call builds a separate registry; an entry added to
// one does not show up in another.
std::shared_ptr<ConfigRegistry> ConfigRegistry::CreateFull() {
    auto registry = std::make_shared<ConfigRegistry>();
    registry->RegisteredConfigList().push_back(BattleMapRegistration());
    return registry;
}

// Unlike the built-in entries, this class name carries no "Config" suffix. It is also a different
// table from TarvaneBattleMapConfig, whose path lies under Config/Tarvane. The call changes no
// registry, so pushing its result into one that came from CreateFull() lists the table twice.
ConfigRegistration ConfigRegistry::BattleMapRegistration() {
    return registration<Battle::BattleMap>("Config/Common/BattleMap", "BattleMap");
}

}  // namespace DIDadezazev
