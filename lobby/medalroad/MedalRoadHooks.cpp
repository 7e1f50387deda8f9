/*
 * Holds one shared set of hooks, created on first use; setting replaces the whole set, and readers
 * get a reference to it.
 */
#include "lobby/medalroad/MedalRoadHooks.h"

namespace DIDadezazev {

namespace {
MedalRoadHooks& hooks() {
    static MedalRoadHooks instance;
    return instance;
}
}  // namespace

void SetMedalRoadHooks(MedalRoadHooks value) {
    hooks() = std::move(value);
}

const MedalRoadHooks& GetMedalRoadHooks() {
    return hooks();
}

}  // namespace DIDadezazev
