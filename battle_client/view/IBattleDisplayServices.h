#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/root/UILayer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {
class Sprite;
}

namespace DIDadezazev {

class UIManager;

// What the battle display takes from the game around it: objects spawned from templates, window
// templates, sounds, layer roots, cameras and sprites. The framework serves them in the game;
// tests serve them from templates in memory.
class IBattleDisplayServices {
public:
    virtual ~IBattleDisplayServices() = default;
    // A new object from the template at a full resource path; null when there is none.
    virtual platform::engine::GameObject* Spawn(const std::string& path,
                                                platform::engine::Transform* parent) = 0;
    // A new object from a window template (below the window template root); null when there is none.
    virtual platform::engine::GameObject* LoadUI(const std::string& path,
                                                 platform::engine::Transform* parent) = 0;
    virtual void Recycle(platform::engine::GameObject* object) = 0;
    virtual void PlaySound(const std::string& name) = 0;
    virtual platform::engine::Transform* LayerRoot(UILayer layer) const = 0;
    virtual platform::engine::Camera* MainCamera() const = 0;
    virtual platform::engine::Camera* UICamera() const = 0;
    virtual DIDadezazev::UIManager* UIManager() const = 0;
    // The sprite at a resource path ("Sprite/Unit/101/Idle_Down_Camp1_0"); null when missing.
    virtual std::shared_ptr<const platform::engine::Sprite> LoadSprite(const std::string& path) = 0;
    // A tutorial trigger (trigger type, parameter); the lobby's tutorial takes them.
    virtual void AddGuideTrigger(std::int32_t trigger_type, const std::string& param) = 0;
};

// What the battle asks of the lobby's tutorial, which implements it and registers in the
// subsystem container (none registered: triggers are dropped and no merge hint is shown).
class IBattleGuide {
public:
    virtual ~IBattleGuide() = default;
    // A tutorial trigger (trigger type, parameter).
    virtual void AddGuideTrigger(std::int32_t trigger_type, const std::string& param) = 0;
    // Whether a tutorial merge hint is shown anywhere under the Block window layer.
    virtual bool HasMergeGuide() const = 0;
};

}  // namespace DIDadezazev
