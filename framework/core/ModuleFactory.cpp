/*
 * Turns a runtime type into the short class name used in log lines.
 */
#include "framework/core/ModuleFactory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace DIDadezazev {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first, because they may contain "::" themselves: "a::B<c::D>" becomes
    // "a::B", then "B". The other order would leave "D>".
    if (const std::size_t bracket = name.find('<'); bracket != std::string::npos) name.erase(bracket);
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace DIDadezazev
