#include "lobby/shop/LobbyRewardWindows.h"

#include "platform/proto/Descriptor.h"

namespace DIDadezazev {

namespace {
LobbyRewardWindows& windows() {
    static LobbyRewardWindows instance;
    return instance;
}
}  // namespace

void SetLobbyRewardWindows(LobbyRewardWindows value) {
    windows() = std::move(value);
}
const LobbyRewardWindows& GetLobbyRewardWindows() {
    return windows();
}

std::string LobbyResultText(Common::Result result) {
    const std::string name =
        Common::ProtoEnumDescriptor(result).DisplayNameOf(static_cast<std::int32_t>(result));
    return name.empty() ? std::to_string(static_cast<std::int32_t>(result)) : name;
}

}  // namespace DIDadezazev
