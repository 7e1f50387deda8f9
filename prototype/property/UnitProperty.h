/*
 * Holds a statistic whose effective value is worked out from a base and removable modifiers.
 * Changes only touch the base or a table and mark the cache stale; the next Value() call folds
 * everything once and keeps the result, so several changes between two reads cost one
 * recalculation.
 */
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/containers/OrderedSlotMap.h"

namespace DIDadezazev::Prototype {

// A statistic: a base value and four modifier tables keyed by effect id, folded into a cached
// result. All arithmetic is in T itself; a bool property takes modifiers but only its base counts.
template <class T>
class UnitProperty {
public:
    UnitProperty(std::string name, T base_value)
        : _name(std::move(name)), _v_base(base_value), _v(base_value) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Not const, since a read may refill the cache; through a const property only BaseValue() can
    // be read, and that leaves the modifiers out.
    T Value() {
        if (_dirty) {
            calculate_value();
            _dirty = false;
        }
        return _v;
    }
    T BaseValue() const { return _v_base; }

    UnitProperty& SetBaseValue(T v) {
        _v_base = v;
        _dirty = true;
        return *this;
    }
    UnitProperty& AddBaseFixedValue(int id, T v) { return add(_v_base_fixed_dict, id, v); }
    UnitProperty& AddBasePercentValue(int id, T v) { return add(_v_base_percent_dict, id, v); }
    UnitProperty& AddExtraFixedValue(int id, T v) { return add(_v_extra_fixed_dict, id, v); }
    UnitProperty& AddExtraPercentValue(int id, T v) { return add(_v_extra_percent_dict, id, v); }
    UnitProperty& RemoveBaseFixedValue(int id) { return remove(_v_base_fixed_dict, id); }
    UnitProperty& RemoveBasePercentValue(int id) { return remove(_v_base_percent_dict, id); }
    UnitProperty& RemoveExtraFixedValue(int id) { return remove(_v_extra_fixed_dict, id); }
    UnitProperty& RemoveExtraPercentValue(int id) { return remove(_v_extra_percent_dict, id); }

private:
    using Table = platform::containers::OrderedSlotMap<int, T>;

    UnitProperty& add(Table& table, int id, T v) {
        table.Set(id, v);
        _dirty = true;
        return *this;
    }
    UnitProperty& remove(Table& table, int id) {
        table.Remove(id);
        _dirty = true;
        return *this;
    }

    void calculate_value() {
        if constexpr (std::is_same_v<T, bool>) {
            _v = _v_base;
        } else {
            T v = _v_base;
            for (const auto& entry : _v_base_fixed_dict)
                v = v + entry.Value;
            // Percents are fractions and compound in table order on top of the fixed sum: base 100
            // with fixed 20 and percents 0.5 and 0.1 goes 120, 180, 198.
            for (const auto& entry : _v_base_percent_dict)
                v = v + entry.Value * v;
            T e{};
            for (const auto& entry : _v_extra_fixed_dict)
                e = e + entry.Value;
            // Extra percents are taken from the finished base part, not from each other or the
            // fixed extras: with v at 198, a fixed extra of 10 and two percents of 0.5 give e = 10
            // + 99 + 99 = 208 and a result of 406.
            for (const auto& entry : _v_extra_percent_dict)
                e = e + entry.Value * v;
            _v = v + e;
        }
    }

    std::string _name;
    T _v_base;
    Table _v_base_fixed_dict;
    Table _v_base_percent_dict;
    Table _v_extra_fixed_dict;
    Table _v_extra_percent_dict;
    T _v;
    // Starts clean because the constructor already puts the base value in _v.
    bool _dirty = false;
};

}  // namespace DIDadezazev::Prototype
