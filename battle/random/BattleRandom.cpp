#include "battle/random/BattleRandom.h"

#include <utility>

#include "battle/random/RandomPosition.h"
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
    : _game_record(record_or_new(std::move(game_record))), _random(_game_record->RandomSeed) {
    RandomPosition::Skip(_random, _game_record->RandomTimes);
}

// A draw is counted only once the generator has produced it: a refused argument takes no sample,
// and counting it anyway would leave the record one draw ahead of the generator.
int32_t BattleRandom::Next() {
    const int32_t value = _random.Next();
    RandomPosition::CountDraw(_game_record->RandomTimes);
    return value;
}

int32_t BattleRandom::Next(int32_t max) {
    const int32_t value = _random.Next(max);
    RandomPosition::CountDraw(_game_record->RandomTimes);
    return value;
}

int32_t BattleRandom::Next(int32_t min, int32_t max) {
    const int32_t value = _random.Next(min, max);
    RandomPosition::CountDraw(_game_record->RandomTimes);
    return value;
}

}  // namespace DIDadezazev::Battle
