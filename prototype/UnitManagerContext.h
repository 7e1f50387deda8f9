#pragma once

namespace platform::engine {
class Transform;
}

namespace DIDadezazev {
class Framework;
}

namespace DIDadezazev::Prototype {

// What the host gives the unit manager as its first start-up parameter.
struct UnitManagerContext {
    DIDadezazev::Framework* Framework = nullptr;
    platform::engine::Transform* UnitRoot = nullptr;
    platform::engine::Transform* UnitBulletRoot = nullptr;
    platform::engine::Transform* UnitEffectRoot = nullptr;
    platform::engine::Transform* UnitUIRoot = nullptr;
};

}  // namespace DIDadezazev::Prototype
