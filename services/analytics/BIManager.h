#pragma once

#include <memory>
#include <string>

#include "framework/subsystem/Subsystem.h"
#include "services/BIContext.h"

namespace DIDadezazev {

// The analytics hub. Takes its context as the first start-up parameter (a
// std::shared_ptr<BIContext>).
class BIManager : public Subsystem {
public:
    const BIContext& Context() const { return *_context; }
    // The analytics user id.
    void SetUserID(const std::string& user_id) { _context->UserID = user_id; }

protected:
    Routine on_init(ParamList param_list) override;

private:
    std::shared_ptr<BIContext> _context = std::make_shared<BIContext>();
};

}  // namespace DIDadezazev
