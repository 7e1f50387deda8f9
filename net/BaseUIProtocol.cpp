// The window base's dispatcher accessor lives with the dispatcher: the window framework sits
// below the network layer and cannot name it.
#include "framework/root/Framework.h"
#include "framework/ui/BaseUI.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev {

ProtocolManager* BaseUI::_protocol_manager() const {
    DIDadezazev::Framework* framework = Framework();
    auto* net = framework ? dynamic_cast<NetManager*>(framework->NetManager()) : nullptr;
    return net ? net->ProtocolManager() : nullptr;
}

}  // namespace DIDadezazev
