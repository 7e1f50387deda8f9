/*
 * Builds a counted source on a RandomData record, replacing a null record with a new one before
 * the base class reads its seed and count.
 */
#include "battle/random/RandomDataWrapper.h"

#include <utility>

#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace {

std::shared_ptr<Protocol::RandomData> data_or_new(std::shared_ptr<Protocol::RandomData> data) {
    if (data) return data;
    Logger::Error("RandomDataWrapper: no random data, counting into a new one");
    return std::make_shared<Protocol::RandomData>();
}

}  // namespace

// Delegating lets the null check finish before the base takes the address of Times.
RandomDataWrapper::RandomDataWrapper(std::shared_ptr<Protocol::RandomData> data)
    : RandomDataWrapper(Ensured{}, data_or_new(std::move(data))) {}

RandomDataWrapper::RandomDataWrapper(Ensured, const std::shared_ptr<Protocol::RandomData>& data)
    : CountedRandom(data, data->Seed, &data->Times) {}

}  // namespace DIDadezazev::Battle
