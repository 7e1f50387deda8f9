/*
 * Adapts the framework's modules to the interface through which the battle display spawns objects,
 * loads UI and sprites, plays sounds and reaches cameras and guide triggers. The adapter keeps no
 * module of its own but asks the framework on each call, so an absent module turns into a null
 * result or a skipped action. The environment factory at the end wraps the framework in this
 * adapter and adds the shared battle data.
 */
#include "battle_client/display/FrameworkDisplayServices.h"

#include <utility>

#include "battle_client/display/BattleClientEnvironment.h"
#include "framework/audio/AudioManager.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Assets.h"

namespace DIDadezazev {

namespace {

class FrameworkDisplayServices : public IBattleDisplayServices {
public:
    explicit FrameworkDisplayServices(Framework& framework) : _framework(framework) {}

    platform::engine::GameObject* Spawn(const std::string& path,
                                        platform::engine::Transform* parent) override {
        GameObjectPoolManager* pool = _framework.GameObjectPoolManager();
        return pool ? pool->Spawn(path, parent) : nullptr;
    }
    platform::engine::GameObject* LoadUI(const std::string& path,
                                         platform::engine::Transform* parent) override {
        DIDadezazev::UIManager* ui = _framework.UIManager();
        return ui ? ui->LoadUIGameObject(path, parent) : nullptr;
    }
    // Without a pool the object is destroyed instead, so it does not stay behind in the scene.
    void Recycle(platform::engine::GameObject* object) override {
        if (object == nullptr) return;
        if (GameObjectPoolManager* pool = _framework.GameObjectPoolManager())
            pool->Recycle(object);
        else
            platform::engine::Object::Destroy(object);
    }
    void PlaySound(const std::string& name) override {
        if (AudioManager* audio = _framework.AudioManager()) audio->PlaySound(name);
    }
    platform::engine::Transform* LayerRoot(UILayer layer) const override {
        DIDadezazev::UIManager* ui = _framework.UIManager();
        return ui ? ui->LayerRoot(layer) : nullptr;
    }
    platform::engine::Camera* MainCamera() const override { return _framework.Context().MainCamera; }
    platform::engine::Camera* UICamera() const override { return _framework.Context().UICamera; }
    DIDadezazev::UIManager* UIManager() const override { return _framework.UIManager(); }
    std::shared_ptr<const platform::engine::Sprite> LoadSprite(const std::string& path) override {
        ResourcesManager* resources = _framework.ResourcesManager();
        return resources ? resources->LoadResource<platform::engine::Sprite>(path) : nullptr;
    }
    // The trigger is dropped, not kept for later, when no guide service is registered.
    void AddGuideTrigger(std::int32_t trigger_type, const std::string& param) override {
        if (IBattleGuide* guide = FindService<IBattleGuide>(&_framework))
            guide->AddGuideTrigger(trigger_type, param);
    }

private:
    // Held by reference and not owned: the framework must outlive every shared pointer to this
    // adapter.
    Framework& _framework;
};

}  // namespace

std::shared_ptr<IBattleDisplayServices> MakeFrameworkDisplayServices(Framework& framework) {
    return std::make_shared<FrameworkDisplayServices>(framework);
}

// A null framework gives an environment with all members null. Without share data only Data stays
// null and Services is still set. FrameChannel is left empty here; BattleManager creates one
// itself for a PVP battle.
BattleClientEnvironment BattleClientEnvironment::FromFramework(Framework* framework) {
    BattleClientEnvironment environment;
    if (framework == nullptr) return environment;
    if (DIDadezazev::ShareDataManager* share = framework->ShareDataManager())
        environment.Data = share->Data<BattleShareData>();
    environment.Services = MakeFrameworkDisplayServices(*framework);
    return environment;
}

}  // namespace DIDadezazev
