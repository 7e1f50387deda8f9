/*
 * Fills a set of config tables with one unit and the upgrade, merge and element rows its ids lead
 * to. The constructor completes each row and then adds it to the tables, while public pointers to
 * the unit, upgrade and merge rows stay available to tests. The links between rows are plain
 * numbers: the unit names the first upgrade and merge row, later levels take the following ids,
 * and upgrade rows list element ids. Changing an id in one place therefore means changing it in
 * the others.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneBattleElementConfig.h"
#include "framework/config/records/TarvaneBattleUnitBattleMergeConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/config/records/TarvaneBattleUnitUpgradeCardConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "tests/support/BattleConfigTables.h"

namespace DIDadezazev::Battle::test_support {

// Small unit tables: unit 101 with upgrade rows from 1000 (card levels 1 and 2) and merge rows
// from 2000 (merge levels 1 and 2), and the elements 1203 and 1204 (levels 3 and 4 of element 12).
struct BattleConfigFixture {
    std::shared_ptr<BattleConfigTables> tables = std::make_shared<BattleConfigTables>();

    // Default member initializers run before this body, so the row pointers declared further down
    // already point to rows when the add_ methods fill them.
    BattleConfigFixture() {
        add_unit();
        add_upgrade_rows();
        add_merge_rows();
        // The two elements set different effects: 1203 changes attack and attack interval, 1204
        // only move speed.
        tables->Add<TarvaneBattleElementConfig>(element(1203, 3, 0.2f, 0.5f, 0.0f));
        tables->Add<TarvaneBattleElementConfig>(element(1204, 4, 0.0f, 0.0f, 0.3f));
    }

    std::shared_ptr<TarvaneBattleUnitConfig> unit = std::make_shared<TarvaneBattleUnitConfig>();
    std::shared_ptr<TarvaneBattleUnitUpgradeCardConfig> level_1 =
        std::make_shared<TarvaneBattleUnitUpgradeCardConfig>();
    std::shared_ptr<TarvaneBattleUnitUpgradeCardConfig> level_2 =
        std::make_shared<TarvaneBattleUnitUpgradeCardConfig>();
    std::shared_ptr<TarvaneBattleUnitBattleMergeConfig> merge_1 =
        std::make_shared<TarvaneBattleUnitBattleMergeConfig>();
    std::shared_ptr<TarvaneBattleUnitBattleMergeConfig> merge_2 =
        std::make_shared<TarvaneBattleUnitBattleMergeConfig>();

    // Type and Duration are the same for each row made here. The id and level are passed
    // separately, so the caller must keep them in agreement, as in 1203 with level 3. It uses no
    // fixture state, so a test can make further rows with it.
    static std::shared_ptr<TarvaneBattleElementConfig> element(std::int32_t id, std::int32_t level,
                                                               float attack_pv, float attack_interval_pv,
                                                               float move_speed_pv) {
        auto row = std::make_shared<TarvaneBattleElementConfig>();
        row->ID = id;
        row->Level = level;
        row->Type = 1;
        row->Duration = 2.0f;
        row->AttackPV = attack_pv;
        row->AttackIntervalPV = attack_interval_pv;
        row->MoveSpeedPV = move_speed_pv;
        return row;
    }

private:
    void add_unit() {
        unit->ID = 101;
        // Must equal the ids of level_1 and merge_1, the first rows of the two tables.
        unit->UpgradeCardID = 1000;
        unit->BattleMergeID = 2000;
        // The normal and PVP energies differ, so a result of 3 or 5 shows which field was read.
        unit->DeathEnergy = 3;
        unit->PvpDeathEnergy = 5;
        unit->ArrivedHurt = 2;
        unit->DeathProduce = {7, 8};
        unit->SpecialAdvanced = 2;
        unit->DeployDuration = 1.5f;
        unit->AttackProductID = 300;
        unit->Skill1ProductID = 301;
        unit->Skill2ProductID = 302;
        tables->Add<TarvaneBattleUnitConfig>(unit);
    }

    void add_upgrade_rows() {
        // Loops over the addresses of the two shared pointers, so both rows get the same base
        // values through the double dereference. Only the assignments after the loop make the
        // levels differ.
        for (auto* row : {&level_1, &level_2}) {
            auto& r = **row;
            r.Hp = 100;
            r.UpgradeStageHp = 10;
            r.UpgradeAttack = 2;
            r.UpgradeStageCount = 40;
            r.Attack = 20;
            r.AttackRange = 150;
            r.AttackInterval = 1.0f;
            r.AttackFrontSwing = 0.25f;
            r.AttackBackSwing = 0.5f;
            r.AttackTargetCount = 1;
            r.Defence = 10;
            r.MoveSpeed = 50;
            // 1203 has a row in these tables and 999 has none, so the list covers both a found and
            // a missing element.
            r.AttackElementIDList = {1203, 999};
        }
        level_1->ID = 1000;
        // The id follows the card level: 1000 for level 1, then 1001 for level 2.
        level_2->ID = 1001;
        // Only level 2 gets a produce interval and a first skill; level 1 keeps the defaults of
        // its row type, which lets a test compare a unit with and without them.
        level_2->ProduceInterval = 4.0f;
        level_2->Skill1 = 30;
        level_2->Skill1Range = 80;
        level_2->Skill1Interval = 3.0f;
        level_2->Skill1AffectType = 1;  // Cure
        tables->Add<TarvaneBattleUnitUpgradeCardConfig>(level_1);
        tables->Add<TarvaneBattleUnitUpgradeCardConfig>(level_2);
    }

    void add_merge_rows() {
        merge_1->ID = 2000;
        // merge_1 carries an id alone, so the factors below take effect from merge level 2 on. The
        // attack interval factor is negative, unlike the others.
        merge_2->ID = 2001;
        merge_2->Hp = 0.15f;
        merge_2->Attack = 0.5f;
        merge_2->Defence = 0.25f;
        merge_2->AttackInterval = -0.5f;
        merge_2->Skill1 = 0.1f;
        tables->Add<TarvaneBattleUnitBattleMergeConfig>(merge_1);
        tables->Add<TarvaneBattleUnitBattleMergeConfig>(merge_2);
    }
};

}  // namespace DIDadezazev::Battle::test_support
