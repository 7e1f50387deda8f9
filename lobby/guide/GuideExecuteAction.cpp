#include "lobby/guide/GuideExecuteAction.h"

#include <array>

#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "lobby/GuideManager.h"

namespace DIDadezazev {

namespace {
constexpr std::array<const char*, 9> kActionNames = {"None",       "Direct",       "DirectUnit",
                                                     "OpenWindow", "ControlGame",  "GuideMerge",
                                                     "ButtonMask", "EnsureEnergy", "FirstChangeName"};
}  // namespace

std::string GuideExecuteActionTypeName(std::int32_t type) {
    if (type >= 0 && type < static_cast<std::int32_t>(kActionNames.size())) return kActionNames[type];
    return std::to_string(type);
}

std::vector<std::string> SplitGuideActionParam(const std::string& param) {
    std::vector<std::string> fields(1);
    for (const char c : param) {
        if (c == '#')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

GuideExecuteAction::GuideExecuteAction(std::shared_ptr<const TarvaneGuideStepConfig> step_config,
                                       GuideManager* guide_manager)
    : _step_config(std::move(step_config)), _guide_manager(guide_manager) {}

GuideExecuteAction::~GuideExecuteAction() = default;

WindowUI* GuideExecuteAction::Window() const {
    return _window.Get();
}
BaseUI* GuideExecuteAction::UI() const {
    return _ui.Get();
}

void GuideExecuteAction::StartExecute() {
    finish();
}

void GuideExecuteAction::Cleanup() {}

}  // namespace DIDadezazev
