/*
 * Turns battle values into the strings, and the one slider value, that the windows show, without
 * touching a widget. The helpers in the unnamed namespace format a single number, property or
 * timer, and UnitInfoText joins their lines into a read-out of one unit. Exact fixed-point text is
 * used for scores and damage totals, while the live properties pass through float and show two
 * decimals. Nothing here keeps state, so the functions can be called in any order.
 */
#include "battle_client/windows/BattleWindowTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/IConfigSource.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "platform/text/Format.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::BattleWindowTexts {

using Battle::BattlePropertyExtension;
using platform::text::Format;

namespace {

// 64 characters hold even the largest float: 39 digits, a sign, the point, two decimals and the
// terminator make 44.
std::string fixed2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// The shortest text that reads back as the same float.
std::string plain_float(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// A missing property reads as 0.00, so its line stays in the read-out.
std::string modifiable(const std::shared_ptr<Battle::BattleProperty>& property) {
    return fixed2(property ? BattlePropertyExtension::GetValue(property).ToFloat() : 0.0f);
}

std::string timer(const std::shared_ptr<Battle::BattleSchedulerProperty>& scheduler) {
    if (!scheduler) return fixed2(0.0f) + " / " + fixed2(0.0f);
    // EscapeValue is a raw fixed-point number; without FromRaw the scaled integer would be shown
    // as if it were seconds.
    const float elapsed = Fix64::FromRaw(scheduler->EscapeValue).ToFloat();
    const float period =
        scheduler->Value ? BattlePropertyExtension::GetValue(scheduler->Value).ToFloat() : 0.0f;
    return fixed2(elapsed) + " / " + fixed2(period);
}

void cast_lines(std::string& text, const char* name,
                const std::shared_ptr<Battle::BattleUnitCastProperty>& cast) {
    // A unit without this attack or skill gets no lines at all, unlike a single missing property,
    // which shows 0.00.
    if (!cast) return;
    const std::string prefix = std::string("\n") + name;
    text += prefix + "力量: " + modifiable(cast->Power);
    text += prefix + "范围: " + modifiable(cast->Range);
    text += prefix + "间隔: " + timer(cast->Interval);
    text += prefix + "前摇: " + timer(cast->FrontSwing);
    text += prefix + "后摇: " + timer(cast->BackSwing);
    text += prefix + "目标数量: " + modifiable(cast->TargetCount);
}

}  // namespace

std::string ClockText(Fix64 remaining_seconds) {
    return Format("{0}s", remaining_seconds.ToInt());
}

std::string CenterScoreText(Fix64 score) {
    // A score of -3 shows 0; FixedText is the one that keeps the sign and the fraction.
    return Format("{0}", std::max(0, score.ToInt()));
}

std::string FixedText(Fix64 value) {
    return value.ToString();
}

std::string FixedRawText(std::int64_t raw) {
    return Fix64::FromRaw(raw).ToString();
}

std::string TimesText(std::int64_t value) {
    return Format("x{0}", value);
}

std::string RefreshCountText(std::int32_t count) {
    // 3 gives +3, 0 gives 0, and -2 gives -2 with the minus sign that to_string writes.
    return count > 0 ? "+" + std::to_string(count) : std::to_string(count);
}

std::string WinRateText(std::int32_t winner_times, std::int32_t loser_times) {
    const std::int32_t games = winner_times + loser_times;
    if (games <= 0) return "0%";
    // 2 wins and 1 loss give 200 / 3 = 66.67, which is shown as 66%.
    const float rate = static_cast<float>(winner_times) * 100.0f / static_cast<float>(games);
    return Format("{0}%", static_cast<std::int32_t>(std::floor(rate)));
}

float CardProgressValue(std::int32_t energy, std::int32_t total_price) {
    // A free card is always affordable; 0 / 0 would leave the bar undefined.
    if (total_price <= 0) return 1.0f;
    // 30 energy for a price of 40 gives 0.75, and 50 for 40 gives 1.25, held at 1. The casts come
    // before the division, because 30 / 40 in integers is 0.
    return std::clamp(static_cast<float>(energy) / static_cast<float>(total_price), 0.0f, 1.0f);
}

std::string CardProgressText(std::int32_t energy, std::int32_t total_price) {
    return Format("{0}/{1}", energy, total_price);
}

std::string WaitingText(std::int32_t current_wait_times, std::int32_t max_wait_times,
                        std::int64_t waiting_seconds) {
    return Format("Other player lose connection ({0}/{1})\nWaiting... ({2}s)", current_wait_times,
                  max_wait_times, waiting_seconds);
}

std::string BattleInfoText(std::int64_t tick_interval, std::int32_t delay_frame_count, float fps) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(fps));
    // An interval of 50 with 3 delayed frames reads 150ms on the first line, with the frame rate
    // below it.
    return Format("{0}ms", tick_interval * static_cast<std::int64_t>(delay_frame_count)) + "\n" + rate +
           "fps";
}

std::string StatisticsText(const Battle::BattleStatistics* statistics, const IConfigSource* config) {
    std::string text;
    if (statistics == nullptr) return text;
    for (const auto& [camp_key, camp] : statistics->CampDict) {
        (void)camp_key;
        text += "\n阵营: " + Common::ProtoEnumDescriptor(camp->BattleCamp).DisplayNameOf(camp->BattleCamp);
        for (const auto& [unit_key, unit] : camp->UnitDict) {
            (void)unit_key;
            // Without a config source, or without a row for this unit, the bare id stands in for
            // the name.
            const auto row = config ? config->Config<TarvaneBattleUnitConfig>(unit->UnitId) : nullptr;
            text += "\n[" + (row ? row->Name : std::to_string(unit->UnitId)) + "] 伤害量:[" +
                    FixedRawText(unit->HurtValue) + "] 治疗量:[" + FixedRawText(unit->CureValue) + "]";
        }
        text += "\n";
    }
    return text;
}

std::string UnitInfoText(const std::string& display_name, const Battle::BattleUnit& unit) {
    std::string text = "节点名称: " + display_name;
    const auto& property = unit.Property;
    // A unit without properties still gets its name line.
    if (!property) return text;
    const auto& hp = property->Hp;
    // The current hit points are a float and the maximum is fixed-point, hence two formatters on
    // one line: 37.5 of 100 reads 37.5 / 100.
    const float current = hp ? BattlePropertyExtension::CurrentValue(hp) : 0.0f;
    const std::string max = hp && hp->Max ? FixedText(BattlePropertyExtension::GetValue(hp->Max)) : "0";
    text += "\n血量: " + plain_float(current) + " / " + max;
    cast_lines(text, "攻击", property->Attack);
    cast_lines(text, "技能1", property->Skill1);
    cast_lines(text, "技能2", property->Skill2);
    text += "\n移动速度: " + modifiable(property->MoveSpeed);
    text += "\n死亡能量: " + modifiable(property->DeathEnergy);
    text += "\n部署时间: " + timer(property->DeployDuration);
    text += "\n特殊属性: " + std::to_string(property->SpecialAdvancedValue);
    return text;
}

}  // namespace DIDadezazev::BattleWindowTexts
