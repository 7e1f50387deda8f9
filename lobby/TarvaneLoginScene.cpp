#include "lobby/TarvaneLoginScene.h"

namespace DIDadezazev {

Routine TarvaneLoginScene::on_init(ParamList) {
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
