#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class IConfigSource;

// The texts the battle windows show, kept apart from the widgets so each rule reads on its own.
namespace BattleWindowTexts {

using platform::fix64::Fix64;

// "{0}s" with the remaining seconds floored.
std::string ClockText(Fix64 remaining_seconds);
// The centre window's score: floored, never below 0.
std::string CenterScoreText(Fix64 score);
// The exact fixed-point text (at most ten fraction digits, no trailing zeros).
std::string FixedText(Fix64 value);
std::string FixedRawText(std::int64_t raw);
// "x{0}".
std::string TimesText(std::int64_t value);
// "+N" above 0, otherwise the plain number.
std::string RefreshCountText(std::int32_t count);
// "{0}%": floor(winner x 100 / games) in single precision; 0 without games.
std::string WinRateText(std::int32_t winner_times, std::int32_t loser_times);
// The slider value of the card progress: energy over the price, in [0, 1]; a free card is full.
float CardProgressValue(std::int32_t energy, std::int32_t total_price);
std::string CardProgressText(std::int32_t energy, std::int32_t total_price);
std::string WaitingText(std::int32_t current_wait_times, std::int32_t max_wait_times,
                        std::int64_t waiting_seconds);
// The frame-timing read-out of the main battle window; `fps` of the framework.
std::string BattleInfoText(std::int64_t tick_interval, std::int32_t delay_frame_count, float fps);
// The per-camp damage and healing table.
std::string StatisticsText(const Battle::BattleStatistics* statistics, const IConfigSource* config);
// The live properties of one unit.
std::string UnitInfoText(const std::string& display_name, const Battle::BattleUnit& unit);

}  // namespace BattleWindowTexts

}  // namespace DIDadezazev
