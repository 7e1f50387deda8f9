#pragma once

#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev::Prototype {

// A path drawn as a row of child objects; the children present at creation are its points.
class LinkPath : public CSBehaviour {
public:
    std::vector<platform::engine::Transform*> PathPointList;

    void Awake() override;
};

}  // namespace DIDadezazev::Prototype
