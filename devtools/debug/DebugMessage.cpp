/*
 * Prefixes each text with the object's name and instance slot, which tells same-named objects
 * apart.
 */
#include "devtools/debug/DebugMessage.h"

#include "framework/core/Logger.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

void DebugMessage::Log(const std::string& text) {
    Logger::Error(gameObject().Name() + ", " + std::to_string(gameObject().InstanceSlot()) + " " + text);
}

}  // namespace DIDadezazev
