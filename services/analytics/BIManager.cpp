#include "services/BIManager.h"

#include "framework/core/Logger.h"

namespace DIDadezazev {

Routine BIManager::on_init(ParamList param_list) {
    const std::shared_ptr<BIContext>* given =
        param_list.empty() ? nullptr : std::any_cast<std::shared_ptr<BIContext>>(&param_list[0]);
    if (given != nullptr && *given) {
        _context = *given;
    } else {
        Logger::Log("BIManager Context Was Null");
        _context = std::make_shared<BIContext>();
    }
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
