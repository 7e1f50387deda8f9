/*
 * Turns a card's battle properties into display rows that compare one property set with another.
 * PropertyAt makes a set for a level and stage, and Build takes two such sets and sends each pair
 * of numbers through add_plain or add_average, which format them and drop pairs that are both
 * zero. No state is kept between calls; results depend on the arguments and the config source
 * passed in.
 */
#include "lobby/rewards/CardPropertyRows.h"

#include "battle/core/BattlePropertyConfigExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace {

using platform::fix64::Fix64;
using platform::text::Format;
using platform::text::FormatValue;

float value_of(const std::shared_ptr<Battle::BattleProperty>& property) {
    return Battle::BattlePropertyExtension::GetValue(property).ToFloat();
}

// A missing cast or interval reads as 0, the value the row builders treat as nothing to show.
float interval_of(const std::shared_ptr<Battle::BattleUnitCastProperty>& cast) {
    return cast && cast->Interval ? value_of(cast->Interval->Value) : 0.0f;
}

std::string general(float value) {
    return FormatValue(value);
}

void add_plain(std::vector<CardPropertyClass>& rows, const char* name, const char* sprite, float value,
               float next, bool is_time) {
    if (value == 0.0f && next == 0.0f) return;
    CardPropertyClass row;
    row.Name = name;
    row.Sprite = sprite;
    row.Value = general(value) + (is_time ? "s" : "");
    row.HasIncrease = next != value && next != 0.0f;
    // The two-decimal format hides float noise from the subtraction, such as 0.2999999 for 0.3.
    row.Increase = row.HasIncrease ? FormatValue(next - value, "0.##") : "0";
    rows.push_back(std::move(row));
}

// Shows an amount per interval: 10 every 5 seconds against 12 every 5 seconds gives "10/5s" with
// an increase of "2/5s". A changed interval alone also marks the row, and the increase is written
// over the current interval.
void add_average(std::vector<CardPropertyClass>& rows, const char* name, const char* sprite, float value,
                 float next, float interval, float next_interval) {
    if (value == 0.0f && next == 0.0f) return;
    CardPropertyClass row;
    row.Name = name;
    row.Sprite = sprite;
    row.Value = general(value) + "/" + general(interval) + "s";
    row.HasIncrease = next > value || interval != next_interval;
    row.Increase = row.HasIncrease ? general(next - value) + "/" + general(interval) + "s" : "";
    rows.push_back(std::move(row));
}

}  // namespace

std::shared_ptr<Battle::BattleUnitProperty> CardPropertyRows::PropertyAt(const TarvaneResourceConfig& row,
                                                                         std::int32_t level,
                                                                         std::int32_t stage,
                                                                         const IConfigSource& config) {
    // ReferenceID links the card row to its unit row. The null returned for a missing unit can be
    // handed to Build, which accepts it for either set.
    const auto unit = config.Config<TarvaneBattleUnitConfig>(row.ReferenceID);
    if (!unit) return nullptr;
    return Battle::BattlePropertyConfigExtension::CreateUnitProperty(*unit, level, 1, stage, config,
                                                                     Fix64::One, Fix64::One, false);
}

std::vector<CardPropertyClass> CardPropertyRows::Build(std::int32_t resource_type,
                                                       const Battle::BattleUnitProperty* current,
                                                       const Battle::BattleUnitProperty* next) {
    std::vector<CardPropertyClass> rows;
    const bool tower = resource_type == Common::ResourceType_Tower;
    if ((!tower && resource_type != Common::ResourceType_Producer) || current == nullptr) return rows;
    // Lets the code below read next without testing the set itself; its parts may still be null
    // and are tested one by one. It must live as long as next is used.
    const Battle::BattleUnitProperty empty;
    if (next == nullptr) next = &empty;
    if (!tower) {
        const float hp = current->Hp ? value_of(current->Hp->Max) : 0.0f;
        const float next_hp = next->Hp ? value_of(next->Hp->Max) : 0.0f;
        add_plain(rows, "Hp", "hp", hp, next_hp, false);
    }
    // An energy skill takes priority: such a unit lists its production only, even if it also has
    // an attack.
    if (current->Skill1 && current->Skill1->AffectType == Battle::BattleAffectType_Energy) {
        const float next_power = next->Skill1 ? value_of(next->Skill1->Power) : 0.0f;
        add_average(rows, "Energy Produce", "energy", value_of(current->Skill1->Power), next_power,
                    interval_of(current->Skill1), interval_of(next->Skill1));
    } else if (current->Attack) {
        // Defence is listed only within this branch, so a unit without an attack shows none. The
        // next set may lack an attack, in which case its numbers count as 0.
        const auto& attack = current->Attack;
        const auto& next_attack = next->Attack;
        add_plain(rows, "Attack Power", "attack_power", value_of(attack->Power),
                  next_attack ? value_of(next_attack->Power) : 0.0f, false);
        add_plain(rows, "Defence", "defence", value_of(current->Defence), value_of(next->Defence), false);
        // The time flag adds "s" to the value but not to the increase, giving "1.5s" beside
        // "-0.3".
        add_plain(rows, "Attack Interval", "attack_interval", interval_of(attack), interval_of(next_attack),
                  true);
        add_plain(rows, "Attack Range", "attack_range", value_of(attack->Range),
                  next_attack ? value_of(next_attack->Range) : 0.0f, false);
    }
    return rows;
}

std::string CardPropertyRows::TypeName(std::int32_t resource_type) {
    if (resource_type == Common::ResourceType_Producer) return "Hero";
    if (resource_type == Common::ResourceType_Tower) return "Tower";
    return "";
}

void CardPropertyRows::GetDisplayParameter(std::int32_t rare_type, std::string& rare_name,
                                           platform::engine::Color& color) {
    // Starts with the colour of the default case, which sets only the name. Any rarity other than
    // 0, 1 or 2, negative ones included, therefore ends up as "Legend" in this colour.
    const char* html = "#edae71";
    switch (rare_type) {
        case 0:
            rare_name = "Ordinarily", html = "#7dd3b0";
            break;
        case 1:
            rare_name = "Rare", html = "#9fcaff";
            break;
        case 2:
            rare_name = "Epic", html = "#cc82f3";
            break;
        default:
            rare_name = "Legend";
            break;
    }
    platform::engine::Color::TryParseHtmlString(html, color);
}

bool CardPropertyRows::TryFindNeed(const TarvaneResourceConfig& row, std::int32_t level,
                                   const IConfigSource& config, std::int32_t& need) {
    // The lookup also reports a resource id, which callers here don't need, so it is dropped. need
    // is cleared first to keep a caller's old number from being taken for a result.
    std::int32_t resource_id = 0;
    need = 0;
    return Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(row, level, config, resource_id, need);
}

}  // namespace DIDadezazev
