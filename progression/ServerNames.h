/*
 * Turns an enumeration value into its schema name by asking the enumeration's descriptor, and can
 * cut a leading prefix off the result.
 */
#pragma once

#include <string>
#include <string_view>

#include "schemas/Common.msg.h"
#include "schemas/Robot.msg.h"

namespace DIDadezazev::Progression {

// Printable names of schema enumeration members for log lines.
class ServerNames {
public:
    template <class E>
    static std::string Name(E value) {
        return NameOfAny(value);
    }
    // The member name without its enumeration's prefix ("Result_LackResource" -> "LackResource").
    template <class E>
    static std::string ShortName(E value, std::string_view prefix) {
        std::string name = NameOfAny(value);
        // Searching backwards from position 0 can match only at the start, so a name without the
        // prefix stays whole.
        if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
        return name;
    }
    static std::string ResultName(Common::Result result) { return ShortName(result, "Result_"); }
    static std::string RobotLevelName(Robot::RobotLevel level) { return ShortName(level, "RobotLevel_"); }

private:
    // Both overload sets are brought into scope, and the type of value selects the descriptor.
    template <class E>
    static std::string NameOfAny(E value) {
        using Common::ProtoEnumDescriptor;
        using Robot::ProtoEnumDescriptor;
        return ProtoEnumDescriptor(value).NameOf(static_cast<std::int32_t>(value));
    }
};

}  // namespace DIDadezazev::Progression
