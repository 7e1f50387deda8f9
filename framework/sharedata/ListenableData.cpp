/*
 * Supplies the logging and class-name helpers the ListenableData template calls when asked to
 * notify a name its record lacks, keeping the logger include out of the header.
 */
#include "framework/sharedata/ListenableData.h"

#include "framework/core/Logger.h"
#include "framework/core/ModuleFactory.h"
#include "platform/text/Format.h"

namespace DIDadezazev::listenable_detail {

void LogInvalidProperty(std::string_view class_name, std::string_view property_name) {
    Logger::Error(platform::text::Format("{0} PropertyName {1} invalid.", class_name, property_name));
}

std::string ClassNameOf(const std::type_info& type) {
    return ShortTypeName(type);
}

}  // namespace DIDadezazev::listenable_detail
