#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace DIDadezazev::Fuzz {

// What happens to a broken invariant. By default it is printed and the process aborts, so that
// libFuzzer keeps the input as a crash; the regression tests install a handler that fails the
// test instead.
using FailureHandler = std::function<void(std::string_view invariant, const std::string& detail)>;
void SetFailureHandler(FailureHandler handler);

// Reports the invariant through the handler when it does not hold; answers whether it holds.
bool Check(bool holds, std::string_view invariant, const std::string& detail = {});

}  // namespace DIDadezazev::Fuzz
