#pragma once

namespace DIDadezazev {

// The window layers, drawn in this order.
enum class UILayer {
    Default = 0,
    SceneUI = 1,
    SceneUIEffect = 2,
    Common = 3,
    CommonUIEffect = 4,
    Notice = 5,
    Message = 6,
    Block = 7,
};

}  // namespace DIDadezazev
