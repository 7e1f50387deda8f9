/*
 * Gives renderers their world bounds and runs the play state of particle systems. A sprite's pixel
 * size becomes its world size, which the transform's scale then stretches into bounds. Particle
 * systems keep a clock and a playing flag: Play sets them going, Update advances the clock and
 * Stop resets it.
 */
#include "platform/engine/scene/Renderer.h"

#include <cmath>
#include <vector>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

Bounds Renderer::GetBounds() const {
    return {transform().Position(), {}};
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // 200 by 50 pixels give a Size of 2 by 0.5. A null sprite leaves the name and Size as they
    // were.
    if (sprite) {
        _sprite_name = sprite->Name();
        Size = {static_cast<float>(sprite->Width()) / PixelsPerUnit,
                static_cast<float>(sprite->Height()) / PixelsPerUnit};
    }
    _sprite = std::move(sprite);
}

Bounds SpriteRenderer::GetBounds() const {
    const Vector3 scale = transform().LossyScale();
    // A mirrored object has a negative scale; abs keeps Min below Max.
    return {transform().Position(), {std::abs(Size.x * scale.x), std::abs(Size.y * scale.y), 0.0f}};
}

template <class Action>
void ParticleSystem::for_each_system(bool with_children, Action action) {
    action(*this);
    if (!with_children) return;
    // A copy used as a stack: nodes without a particle system are still searched further down.
    std::vector<Transform*> pending = transform().Children();
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        if (auto* system = node->gameObject().GetComponent<ParticleSystem>()) action(*system);
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
    }
}

void ParticleSystem::Play(bool with_children) {
    for_each_system(with_children, [](ParticleSystem& system) {
        // Playing a system that already runs does not restart its clock.
        if (!system._playing) system._time = 0.0f;
        system._playing = true;
    });
}

void ParticleSystem::Stop(bool with_children) {
    for_each_system(with_children, [](ParticleSystem& system) {
        system._playing = false;
        system._time = 0.0f;
    });
}

void ParticleSystem::Start() {
    // Children are left out, so their own PlayOnAwake decides.
    if (PlayOnAwake) Play(false);
}

void ParticleSystem::Update(float dt) {
    if (!_playing) return;
    _time += dt;
    if (!Loop && _time >= Duration) _playing = false;
}

}  // namespace platform::engine
