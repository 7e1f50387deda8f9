#pragma once

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/scene/Component.h"

namespace DIDadezazev::Prototype {

// A fill that empties from full right after a production towards the next one.
class TarvaneProducerProgress : public platform::engine::Behaviour {
public:
    platform::engine::Image* ProgressImage = nullptr;

    void Awake() override;
    // Stands in for the end-of-frame step: the engine has no later per-frame call.
    void Update(float dt) override;
};

}  // namespace DIDadezazev::Prototype
