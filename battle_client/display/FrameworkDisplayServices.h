#pragma once

#include <memory>

#include "battle_client/view/IBattleDisplayServices.h"

namespace DIDadezazev {

class Framework;

// The framework's modules behind the display services.
std::shared_ptr<IBattleDisplayServices> MakeFrameworkDisplayServices(Framework& framework);

}  // namespace DIDadezazev
