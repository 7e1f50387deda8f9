/*
 * Turns the module lists of the framework, its subsystem container and the game into one log line
 * each.
 */
#include "app/startup/StartupReport.h"

#include "framework/subsystem/SubsystemContainer.h"

namespace DIDadezazev {

namespace {
std::string join_names(const std::vector<BaseModule*>& modules) {
    std::string text;
    for (const BaseModule* module : modules) {
        if (!text.empty()) text += ", ";
        // Dereferencing inside typeid gives the concrete class instead of BaseModule, so entries
        // must not be null.
        text += ShortTypeName(typeid(*module));
    }
    return text;
}
}  // namespace

std::vector<std::string> DescribeRegistrations(const Game& game) {
    std::vector<std::string> lines;
    const DIDadezazev::Framework* framework = game.Framework();
    // Without a framework the result is empty; without a container only the subsystem line is left
    // out.
    if (framework == nullptr) return lines;
    lines.push_back("start-up: framework modules: " + join_names(framework->Submodules()));
    if (const DIDadezazev::SubsystemContainer* container = framework->SubsystemContainer())
        lines.push_back("start-up: subsystems: " + join_names(container->Submodules()));
    lines.push_back("start-up: game modules: " + join_names(game.Submodules()));
    return lines;
}

}  // namespace DIDadezazev
