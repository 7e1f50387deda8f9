/*
 * Maps each bottom tab to a fixed text equal to its enumerator's name.
 */
#include "lobby/common/LobbyTabPanel.h"

namespace DIDadezazev {

const char* BottomTabTypeName(BottomTabType type) {
    switch (type) {
        case BottomTabType::Shop:
            return "Shop";
        case BottomTabType::Card:
            return "Card";
        case BottomTabType::Battle:
            return "Battle";
        case BottomTabType::Task:
            return "Task";
        case BottomTabType::Activity:
            return "Activity";
        case BottomTabType::PveIdle:
            return "PveIdle";
    }
    // Reached only by a value outside the enumerators, such as a cast 6.
    return "";
}

}  // namespace DIDadezazev
