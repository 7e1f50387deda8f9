#pragma once

#include "framework/ui/BaseUI.h"

namespace DIDadezazev {

// A plain row of cards (template "RizeMain/RizeMain_MapCardRow"); the chest-opening summary uses
// it for its rows too.
class RizeMainMapCardRowUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_MapCardRow";
    void Init() {}
};

}  // namespace DIDadezazev
