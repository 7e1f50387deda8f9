#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Renderer.h"

namespace DIDadezazev {

// Keeps the renderers of an effect inside a window drawing above the window's canvas: each
// renderer's order relative to the canvas is recorded once, at creation, and re-applied on top of
// the canvas's order whenever that order changes.
class ParticalOrderInLayer : public platform::engine::Behaviour {
public:
    void RefreshSortingOrder();

    void Awake() override;
    void OnEnable() override { RefreshSortingOrder(); }
    void Update(float dt) override;

    platform::engine::Handle<platform::engine::Canvas> parentCanvas;
    std::int32_t parentOrder = 0;
    std::vector<platform::engine::Handle<platform::engine::Renderer>> renders;
    std::vector<std::pair<platform::engine::Handle<platform::engine::Renderer>, int>> RenderSortingOrderDic;
};

}  // namespace DIDadezazev
