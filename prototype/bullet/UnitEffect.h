#pragma once

#include "framework/ui/BaseUI.h"

namespace DIDadezazev::Prototype {

// A hit effect shown over where a bullet touched; it adds nothing of its own.
class UnitEffect : public BaseUI {};

}  // namespace DIDadezazev::Prototype
