/*
 * Adapts an object with templated lookups to the type-erased IConfigSource interface. A template
 * cannot be called with a type known only at run time, so a static table maps each listed record
 * type to a pair of functions with that type built in. A request arrives from the base class as a
 * type_index, picks its pair and runs it on the wrapped lookups. The result travels back as a base
 * pointer, which IConfigSource casts to the requested type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/config/records/ConfigRecords.h"
#include "server/progression/IConfigSource.h"

namespace DIDadezazev::Server {

// The progression rules' view of the live tables: wraps anything with the typed lookups
// Config<T>(id) and ConfigList<T>() (the ConfigManager module, or a loaded ConfigTables) for
// every configuration record class. The lookups must outlive this view.
template <class Lookups>
class ConfigLookupSource final : public IConfigSource {
public:
    explicit ConfigLookupSource(const Lookups& lookups) : _lookups(lookups) {}

protected:
    std::shared_ptr<const DIDadezazev::Config> find_record(std::type_index type,
                                                           std::int32_t id) const override {
        // A type absent from the accessor list gives null, just as a missing row does, so a
        // forgotten registration shows up only as missing data.
        const auto accessor = accessors().find(type);
        return accessor == accessors().end() ? nullptr : accessor->second.find(_lookups, id);
    }

    std::vector<std::shared_ptr<const DIDadezazev::Config>> record_list(std::type_index type) const override {
        const auto accessor = accessors().find(type);
        if (accessor == accessors().end()) return {};
        return accessor->second.list(_lookups);
    }

private:
    // Plain function pointers suffice because the lambdas stored here capture nothing; the lookups
    // come in as an argument, which lets all instances of one instantiation share the table.
    struct Accessor {
        std::shared_ptr<const DIDadezazev::Config> (*find)(const Lookups& lookups, std::int32_t id);
        std::vector<std::shared_ptr<const DIDadezazev::Config>> (*list)(const Lookups& lookups);
    };

    template <class T>
    static std::pair<const std::type_index, Accessor> accessor_of() {
        // The key and both lambdas come from the same T. That pairing is what makes the unchecked
        // static cast in IConfigSource valid.
        return {typeid(T), Accessor{[](const Lookups& lookups, std::int32_t id) {
                                        return std::shared_ptr<const DIDadezazev::Config>(
                                            lookups.template Config<T>(id));
                                    },
                                    [](const Lookups& lookups) {
                                        // Copies pointers, not records: each typed pointer is
                                        // converted to the base type, and the order of the source
                                        // list is kept.
                                        std::vector<std::shared_ptr<const DIDadezazev::Config>> list;
                                        for (const auto& record : lookups.template ConfigList<T>())
                                            list.push_back(record);
                                        return list;
                                    }}};
    }

    template <class... T>
    static std::unordered_map<std::type_index, Accessor> accessors_of() {
        return {accessor_of<T>()...};
    }

    static const std::unordered_map<std::type_index, Accessor>& accessors() {
        // Built once, on the first lookup, for each Lookups type. A new record class has to be
        // added to this list before it can be read through this view.
        static const auto table =
            accessors_of<TarvaneBattleServerConfig, TarvaneRobotConfig, TarvaneLobbyServerConfig,
                         CommonConfig, TarvaneBattleElementConfig, TarvaneBattleWaveConfig, TarvaneConfig,
                         TarvaneBattleMapRewardConfig, TarvaneBattlePassConfig, TarvaneBattleLevelConfig,
                         TarvaneBattleProductConfig, TarvaneResourceTypeConfig,
                         TarvaneBattleUnitUpgradeCardConfig, TarvaneBattlePassSeasonConfig,
                         TarvaneResourceConfig, TarvaneBattleUnitConfig, TarvaneMonsterCollectionConfig,
                         TarvaneGuideStepConfig, TarvaneShopConfig, TarvaneTreasureChestConfig,
                         TarvaneBattleUnitBattleMergeConfig, TarvaneBattleClassifyRelationConfig,
                         TarvaneTipConfig, TarvaneBattleMapConfig>();
        return table;
    }

    const Lookups& _lookups;
};

}  // namespace DIDadezazev::Server
