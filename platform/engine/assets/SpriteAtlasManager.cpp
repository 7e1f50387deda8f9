/*
 * Keeps one process-wide list of atlas handlers and passes each request for an atlas name to them.
 * FindSprite is built on the same request: it splits a qualified name, asks for the atlas and
 * returns what the handlers delivered by the time the request ends.
 */
#include "platform/engine/assets/SpriteAtlasManager.h"

#include <algorithm>

namespace platform::engine {

namespace {
struct Subscription {
    std::int32_t token;
    SpriteAtlasManager::Handler handler;
};

std::vector<Subscription>& subscriptions() {
    static std::vector<Subscription> list;
    return list;
}

std::int32_t& last_token() {
    static std::int32_t token = 0;
    return token;
}
}  // namespace

std::int32_t SpriteAtlasManager::Subscribe(Handler handler) {
    // Tokens count up from 1 and do not step back on Unsubscribe, so an old token does not match a
    // newer subscription.
    const std::int32_t token = ++last_token();
    subscriptions().push_back({token, std::move(handler)});
    return token;
}

void SpriteAtlasManager::Unsubscribe(std::int32_t token) {
    std::erase_if(subscriptions(), [token](const Subscription& entry) { return entry.token == token; });
}

void SpriteAtlasManager::RequestAtlas(const std::string& atlas_name, const Callback& callback) {
    // A copy: a handler may subscribe or unsubscribe while it answers.
    const std::vector<Subscription> current = subscriptions();
    for (const Subscription& entry : current)
        if (entry.handler) entry.handler(atlas_name, callback);
}

std::size_t SpriteAtlasManager::HandlerCount() {
    return subscriptions().size();
}

std::shared_ptr<Sprite> SpriteAtlasManager::FindSprite(std::string_view qualified_name) {
    const std::size_t slash = qualified_name.find('/');
    // Splits at the first slash: "a/b/c" asks atlas "a" for "b/c", while "a", "/a" and "a/" give
    // null.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == qualified_name.size()) return nullptr;
    const std::string_view sprite_name = qualified_name.substr(slash + 1);
    std::shared_ptr<Sprite> found;
    RequestAtlas(std::string(qualified_name.substr(0, slash)), [&](std::shared_ptr<SpriteAtlas> atlas) {
        // Later handlers are still asked after a hit, but the first atlas that has the sprite
        // wins.
        if (!found && atlas) found = atlas->GetSprite(sprite_name);
    });
    return found;
}

}  // namespace platform::engine
