#include "lobby/guide/GuideWiring.h"

namespace DIDadezazev {

namespace {
GuideHooks& hooks() {
    static GuideHooks instance;
    return instance;
}
}  // namespace

void SetGuideHooks(GuideHooks value) {
    hooks() = std::move(value);
}
const GuideHooks& GetGuideHooks() {
    return hooks();
}

}  // namespace DIDadezazev
