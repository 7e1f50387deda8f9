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

namespace tarvane_test_support {

// Captures the log from every thread; read it after the threads that log have settled.
class ThreadSafeLogCapture {
public:
    ThreadSafeLogCapture() {
        _previous =
            platform::engine::Log::SetSink([this](platform::engine::LogChannel, std::string_view text) {
                std::lock_guard lock(_lock);
                _lines.emplace_back(text);
            });
    }
    ~ThreadSafeLogCapture() { platform::engine::Log::SetSink(std::move(_previous)); }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_lock);
        return _lines;
    }
    bool Contains(const std::string& text) const {
        for (const std::string& line : Lines())
            if (line == text) return true;
        return false;
    }
    std::size_t CountContaining(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : Lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex _lock;
    std::vector<std::string> _lines;
    platform::engine::Log::Sink _previous;
};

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
    DIDadezazev::NetManager& net() {
        return *dynamic_cast<DIDadezazev::NetManager*>(framework->NetManager());
    }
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
