#pragma once

#include <stdexcept>

namespace DIDadezazev {

// A table text that does not have the form of its record class.
class ConfigReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace DIDadezazev
