/*
 * Turns the kit's enumeration numbers into display names through the schema's descriptors, so no
 * name table has to be kept in step here.
 */
#include "services/kit/KitNames.h"

#include "platform/proto/Descriptor.h"
#include "schemas/common.msg.h"
#include "schemas/error_code.msg.h"

namespace DIDadezazev {

namespace {
std::string display_name(const platform::proto::FileDescriptor& file, const char* enum_name,
                         std::int32_t number) {
    // The enumeration is found by its name in the schema file; if that lookup fails, the number
    // itself is returned as text.
    const platform::proto::EnumDescriptor* enumeration = file.FindEnumTypeByName(enum_name);
    return enumeration ? enumeration->DisplayNameOf(number) : std::to_string(number);
}
}  // namespace

std::string KitErrorCodeName(std::int32_t code) {
    return display_name(OstrelSDK::Network::API::Protocol::ErrorCodeReflection::Descriptor(), "ErrorCode",
                        code);
}

std::string KitPlatformName(std::int32_t platform) {
    return display_name(OstrelSDK::Network::API::Protocol::CommonReflection::Descriptor(), "Platform",
                        platform);
}

}  // namespace DIDadezazev
