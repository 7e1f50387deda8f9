#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "framework/config/records/ConfigRecords.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// The battle's view of a live table holder (the configuration module, or its tables): every
// bound record class is looked up through the holder's own Config<T>(id) and ConfigList<T>().
// The holder must outlive the source; classes that were not bound answer as missing tables.
template <class Manager>
class ConfigManagerSource final : public IConfigSource {
public:
    explicit ConfigManagerSource(const Manager& manager) : _manager(manager) {}

    template <class... T>
    ConfigManagerSource& Bind() {
        (bind_one<T>(), ...);
        return *this;
    }

    // The tables that the battle rules read.
    ConfigManagerSource& BindBattleTables() {
        return Bind<TarvaneConfig, TarvaneBattleLevelConfig, TarvaneBattleMapConfig, TarvaneBattleWaveConfig,
                    TarvaneMonsterCollectionConfig, TarvaneResourceConfig, TarvaneBattleUnitConfig,
                    TarvaneBattleUnitUpgradeCardConfig, TarvaneBattleUnitBattleMergeConfig,
                    TarvaneBattleElementConfig, TarvaneBattleProductConfig,
                    TarvaneBattleClassifyRelationConfig, TarvaneTreasureChestConfig, BattleMap>();
    }

    // The lobby's own tables; the lobby's progression rules read these next to the battle tables.
    ConfigManagerSource& BindLobbyTables() {
        return Bind<TarvaneBattleServerConfig, TarvaneRobotConfig, TarvaneLobbyServerConfig, CommonConfig,
                    TarvaneBattleMapRewardConfig, TarvaneBattlePassConfig, TarvaneBattlePassSeasonConfig,
                    TarvaneResourceTypeConfig, TarvaneGuideStepConfig, TarvaneShopConfig, TarvaneTipConfig>();
    }

protected:
    std::shared_ptr<const void> find_record(std::type_index type, std::int32_t id) const override {
        const auto binding = _bindings.find(type);
        return binding == _bindings.end() ? nullptr : binding->second.find(id);
    }

    std::vector<std::shared_ptr<const void>> record_list(std::type_index type) const override {
        const auto binding = _bindings.find(type);
        return binding == _bindings.end() ? std::vector<std::shared_ptr<const void>>()
                                          : binding->second.list();
    }

private:
    struct Binding {
        std::function<std::shared_ptr<const void>(std::int32_t)> find;
        std::function<std::vector<std::shared_ptr<const void>>()> list;
    };

    template <class T>
    void bind_one() {
        const Manager& manager = _manager;
        _bindings[typeid(T)] = Binding{[&manager](std::int32_t id) -> std::shared_ptr<const void> {
                                           return manager.template Config<T>(id);
                                       },
                                       [&manager] {
                                           std::vector<std::shared_ptr<const void>> list;
                                           for (const auto& record : manager.template ConfigList<T>())
                                               list.push_back(record);
                                           return list;
                                       }};
    }

    const Manager& _manager;
    std::map<std::type_index, Binding> _bindings;
};

}  // namespace DIDadezazev::Battle
