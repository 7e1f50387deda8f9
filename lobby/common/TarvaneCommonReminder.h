#pragma once

#include "framework/ui/BaseUI.h"

namespace DIDadezazev {

// The red-dot badge a window shows on a button or tab when something can be claimed or opened;
// the badge is its own scene object.
class TarvaneCommonReminder : public BaseUI {
public:
    void Refresh(bool show);
};

}  // namespace DIDadezazev
