#include "battle/random/RandomDataWrapper.h"

#include <utility>

#include "battle/random/RandomPosition.h"
#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace {

std::shared_ptr<Protocol::RandomData> data_or_new(std::shared_ptr<Protocol::RandomData> data) {
    if (data) return data;
    Logger::Error("RandomDataWrapper: no random data, counting into a new one");
    return std::make_shared<Protocol::RandomData>();
}

}  // namespace

RandomDataWrapper::RandomDataWrapper(std::shared_ptr<Protocol::RandomData> data)
    : _data(data_or_new(std::move(data))), _random(_data->Seed) {
    RandomPosition::Skip(_random, _data->Times);
}

// Counted after the generator has produced the value (see BattleRandom).
int32_t RandomDataWrapper::Next() {
    const int32_t value = _random.Next();
    RandomPosition::CountDraw(_data->Times);
    return value;
}

int32_t RandomDataWrapper::Next(int32_t max) {
    const int32_t value = _random.Next(max);
    RandomPosition::CountDraw(_data->Times);
    return value;
}

int32_t RandomDataWrapper::Next(int32_t min, int32_t max) {
    const int32_t value = _random.Next(min, max);
    RandomPosition::CountDraw(_data->Times);
    return value;
}

}  // namespace DIDadezazev::Battle
