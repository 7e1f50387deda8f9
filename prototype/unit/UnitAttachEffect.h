/*
 * Declares an effect that its host unit drives in the order Init, OnAttach, Tick until InAttaching
 * turns false, then OnDetach.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene/Handle.h"
#include "prototype/property/UnitProperty.h"
#include "prototype/unit/UnitAttachEffectConfig.h"

namespace DIDadezazev::Prototype {

// Forward declarations suffice here, and Unit.h itself includes this header, so including it back
// would form a cycle.
class Unit;
class UnitData;

// A timed set of modifiers on a host unit, kept in its properties under the effect's id.
class UnitAttachEffect {
public:
    using UnitAttachEffectConfig = Prototype::UnitAttachEffectConfig;
    template <class T>
    using UnitAttachEffectValue = Prototype::UnitAttachEffectValue<T>;

    struct UnitAttachEffectData {
        std::shared_ptr<UnitAttachEffectConfig> Config;
        // A handle and not an owning pointer: the effect does not keep its host alive, and a
        // vanished host is noticed when modifiers are applied or removed.
        platform::engine::Handle<Unit> HostUnit;
        float EscapeTime = 0.0f;
        bool InAttaching = true;
    };

    void Init(std::shared_ptr<UnitAttachEffectConfig> config, Unit* host_unit);
    void OnAttach();
    void OnDetach();
    void Tick(float dt);

    const UnitAttachEffectData& Data() const { return _data; }

private:
    // These templates are defined in the source file, so they can be instantiated only there.
    template <class F>
    void for_each_property(F&& apply);
    template <class T>
    void attach_property(UnitProperty<T>& property, const UnitAttachEffectValue<T>& value);
    template <class T>
    void detach_property(UnitProperty<T>& property, const UnitAttachEffectValue<T>& value);

    UnitAttachEffectData _data;
};

}  // namespace DIDadezazev::Prototype
