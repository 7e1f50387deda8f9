/*
 * Builds the battle's random source on a game record, replacing a missing record with a new one
 * before anything reads it.
 */
#include "battle/random/BattleRandom.h"

#include <utility>

#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace {

std::shared_ptr<Protocol::GameRecord> record_or_new(std::shared_ptr<Protocol::GameRecord> game_record) {
    if (game_record) return game_record;
    Logger::Error("BattleRandom: no game record, counting into a new one");
    return std::make_shared<Protocol::GameRecord>();
}

}  // namespace

BattleRandom::BattleRandom(std::shared_ptr<Protocol::GameRecord> game_record)
    : BattleRandom(Ensured{}, record_or_new(std::move(game_record))) {}

// Dereferences the record, so it must not be null. The counter pointer leads into that same
// record.
BattleRandom::BattleRandom(Ensured, const std::shared_ptr<Protocol::GameRecord>& game_record)
    : CountedRandom(game_record, game_record->RandomSeed, &game_record->RandomTimes) {}

}  // namespace DIDadezazev::Battle
