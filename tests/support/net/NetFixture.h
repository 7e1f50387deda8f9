#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/system/Log.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/ThreadSafeLogCapture.h"

namespace tarvane_test_support {

// A started framework with the real network module and the shipped message-id table.
class NetFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        const auto packaged = platform::engine::PackagedAssets::Locate();
        ASSERT_FALSE(packaged.empty()) << "the build's packaged assets are missing";
        platform::engine::PackagedAssets::Use(packaged);
        context.NetModule = DIDadezazev::ModuleFactory::Of<DIDadezazev::NetManager>();
        context.ProtocolMapConfigPath = "Config/Common/ProtocolMap";
        context.ProtocolWaitTime = 1.0f;
        context.UIContext.CommonNetBlockPrefabPath = "Common/CommonWaitingBlock";
    }

    void start() { started_framework(); }
    DIDadezazev::NetManager& net() { return *DIDadezazev::NetManager::Of(framework); }
    DIDadezazev::ProtocolManager& dispatcher() { return *net().ProtocolManager(); }
    std::int32_t net_block() { return framework->UIManager()->NetBlockTimes(); }

    // Runs frames until the condition holds, sleeping between them so network threads can deliver.
    // Bounded so that a fault fails the test instead of hanging it.
    bool frames_until(const std::function<bool()>& condition,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void frames(int count, std::int64_t ms = 16) {
        for (int i = 0; i < count; ++i)
            frame(ms);
    }
};

}  // namespace tarvane_test_support
