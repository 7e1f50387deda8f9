#pragma once

namespace DIDadezazev::Prototype {

// Bit flags naming special abilities.
struct TarvaneElementSpecialAdvance {
    enum Type : int { None = 0, Cure = 1, AttackTower = 2, Taunt = 4 };
    static bool IsContain(int value, Type type) { return (value & type) != 0; }
};

}  // namespace DIDadezazev::Prototype
