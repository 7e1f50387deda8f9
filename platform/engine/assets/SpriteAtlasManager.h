#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/assets/Assets.h"

namespace platform::engine {

// Late binding of sprite atlases: a sprite whose atlas is not loaded asks for it by name, and
// whoever serves atlases (the resources module) answers through the callback.
class SpriteAtlasManager {
public:
    using Callback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using Handler = std::function<void(const std::string& atlas_name, const Callback& callback)>;

    // Returns a token for Unsubscribe.
    static std::int32_t Subscribe(Handler handler);
    static void Unsubscribe(std::int32_t token);
    // Asks every subscribed handler, in subscription order.
    static void RequestAtlas(const std::string& atlas_name, const Callback& callback);
    static std::size_t HandlerCount();
    // The sprite a template names as "<atlas>/<sprite>" ("IconAtlas/2"); null when the name has no
    // atlas part, no handler serves that atlas or the atlas lacks the sprite.
    static std::shared_ptr<Sprite> FindSprite(std::string_view qualified_name);
};

}  // namespace platform::engine
