#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace DIDadezazev {

enum class BIType { None = 0, UIEvent = 1, GameEvent = 2, ResourceEvent = 3 };

// One analytics record. The hub stamps Timestamp (server milliseconds) when it takes the record.
struct BI {
    DIDadezazev::BIType BIType = DIDadezazev::BIType::None;
    std::string EventType;
    std::string EventParam;
    std::string Target;
    std::string Reason;
    std::uint64_t Timestamp = 0;
};

// The analytics hub as the framework sees it. The hub itself belongs to the service kit, a layer
// above the framework: it derives from this and is registered in the subsystem container, where
// the user-interface elements look for it (and record nothing while none is registered).
class IBIHub {
public:
    virtual ~IBIHub() = default;
    virtual void AddBI(std::shared_ptr<BI> bi) = 0;
};

}  // namespace DIDadezazev
