#pragma once

namespace DIDadezazev::Prototype {

// Makes the prototype's components nameable in templates; repeated calls are harmless.
void RegisterPrototypeComponents();

}  // namespace DIDadezazev::Prototype
