#include "prototype/bullet/UnitBulletCore.h"

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev::Prototype {

using platform::engine::Vector3;

void UnitBulletCore::Awake() {
    if (Content == nullptr) return;
    if (auto* rect = dynamic_cast<platform::engine::RectTransform*>(&Content->transform()))
        _origin_size = rect->GetRect().Size();
}

void UnitBulletCore::SetAngle(float angle) {
    if (Content != nullptr) Content->transform().SetLocalRotationZ(angle);
}

void UnitBulletCore::SetScale(float x, float y) {
    if (Content == nullptr) return;
    const Vector3 old = Content->transform().LocalScale();
    Content->transform().SetLocalScale({x, y, old.z});
}

void UnitBulletCore::SetScaleY(float y) {
    if (Content == nullptr) return;
    const Vector3 old = Content->transform().LocalScale();
    Content->transform().SetLocalScale({old.x, y, old.z});
}

platform::engine::Vector2 UnitBulletCore::Scale() const {
    if (Content == nullptr) return {};
    const Vector3 scale = Content->transform().LocalScale();
    return {scale.x, scale.y};
}

}  // namespace DIDadezazev::Prototype
