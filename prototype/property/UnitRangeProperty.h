#pragma once

#include <algorithm>
#include <string>
#include <utility>

namespace DIDadezazev::Prototype {

// A value between a minimum and a maximum: Add and Sub keep it inside, SetValue does not.
template <class T>
class UnitRangeProperty {
public:
    UnitRangeProperty(std::string name, T value, T min_value, T max_value)
        : _name(std::move(name)), _v_0(value), _v_1(min_value), _v_2(max_value) {}

    const std::string& Name() const { return _name; }
    T Value() const { return _v_0; }
    T MinValue() const { return _v_1; }
    T MaxValue() const { return _v_2; }

    UnitRangeProperty& SetValue(T v) {
        _v_0 = v;
        return *this;
    }
    UnitRangeProperty& Add(T v) {
        _v_0 = std::min(_v_2, static_cast<T>(_v_0 + v));
        return *this;
    }
    UnitRangeProperty& Sub(T v) {
        _v_0 = std::max(_v_1, static_cast<T>(_v_0 - v));
        return *this;
    }
    bool IsMinValue() const { return _v_0 == _v_1; }
    bool IsMaxValue() const { return _v_0 == _v_2; }
    // No guard: a zero maximum yields a non-finite value, as float division does.
    float Percent() const { return static_cast<float>(_v_0) / static_cast<float>(_v_2); }

private:
    std::string _name;
    T _v_0;
    T _v_1;
    T _v_2;
};

}  // namespace DIDadezazev::Prototype
