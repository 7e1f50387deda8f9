#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/sharedata/ActionList.h"

namespace DIDadezazev {

// One readable property of record class TClass with value type V, named as the record's public
// property. Records declare one per observable property; listeners and change reports name the
// property through it, so a listener always takes the property's own value type.
template <class TClass, class V>
struct Property {
    using Value = V;
    std::string_view Name;
    V (*Read)(const TClass&);
};

// The type-independent part of observable records: the per-tick delivery step.
class IListenableData {
public:
    virtual ~IListenableData() = default;
    virtual void Tick(float dt) = 0;
};

namespace listenable_detail {
// Logs "{0} PropertyName {1} invalid." for a property name the record does not have.
void LogInvalidProperty(std::string_view class_name, std::string_view property_name);
std::string ClassNameOf(const std::type_info& type);

class PropertyListenerList {
public:
    virtual ~PropertyListenerList() = default;
    virtual std::size_t Count() const = 0;
    virtual void Invoke(const std::any& value) const = 0;
};

template <class V>
class TypedPropertyListenerList : public PropertyListenerList {
public:
    ActionList<V> List;
    std::size_t Count() const override { return List.Count(); }
    void Invoke(const std::any& value) const override { List.Invoke(std::any_cast<const V&>(value)); }
};
}  // namespace listenable_detail

// The base of every observable record. Property changes are recorded with the value read at the
// change and delivered at the next Tick, once per property with the latest value, in the order of
// each property's first change since the last delivery, last-added listener first. Nothing is
// delivered at the moment of the change.
template <class TClass>
class ListenableData : public IListenableData {
public:
    void AddListener(const Action<TClass>& listener) { _listener.Add(listener); }
    void RemoveListener(const Action<TClass>& listener) { _listener.Remove(listener); }

    template <class V>
    void AddPropertyListener(const Property<TClass, V>& property, const Action<V>& listener) {
        auto& slot = _property_listener_dict[std::string(property.Name)];
        if (!slot) slot = std::make_shared<listenable_detail::TypedPropertyListenerList<V>>();
        typed_list<V>(*slot).Add(listener);
    }

    template <class V>
    void RemovePropertyListener(const Property<TClass, V>& property, const Action<V>& listener) {
        auto it = _property_listener_dict.find(property.Name);
        if (it == _property_listener_dict.end()) return;
        typed_list<V>(*it->second).Remove(listener);
        if (it->second->Count() == 0) _property_listener_dict.erase(it);
    }

    // The number of listeners of a property (0 when it has no list).
    std::size_t PropertyListenerCount(std::string_view property_name) const {
        auto it = _property_listener_dict.find(property_name);
        return it == _property_listener_dict.end() ? 0 : it->second->Count();
    }
    bool HasPropertyListenerList(std::string_view property_name) const {
        return _property_listener_dict.find(property_name) != _property_listener_dict.end();
    }

    template <class V>
    void NotifyPropertyChanged(const Property<TClass, V>& property) {
        record(property.Name, std::any(property.Read(self())));
    }

    // By name: the record's property of that name, or the error line when it has none.
    void NotifyPropertyChanged(std::string_view property_name) {
        std::any value;
        if (!check_property(property_name, value)) {
            listenable_detail::LogInvalidProperty(listenable_detail::ClassNameOf(typeid(TClass)),
                                                  property_name);
            return;
        }
        record(property_name, std::move(value));
    }

    // Delivers the pending changes; `dt` is not used. A listener's failure is not caught here: it
    // ends this delivery (the rest of the taken changes are dropped).
    void Tick(float dt) override {
        (void)dt;
        if (!_dirty) return;
        _dirty = false;
        std::vector<std::pair<std::string, std::any>> taken;
        taken.swap(_dirty_property_dict);
        for (const auto& [name, value] : taken) {
            auto it = _property_listener_dict.find(name);
            if (it == _property_listener_dict.end()) continue;
            // The list may lose its last listener (and its entry) during the call; keep it alive.
            const std::shared_ptr<listenable_detail::PropertyListenerList> list = it->second;
            list->Invoke(value);
        }
        _listener.Invoke(self());
    }

    bool IsDirty() const { return _dirty; }

    ListenableData(const ListenableData&) = delete;
    ListenableData& operator=(const ListenableData&) = delete;

protected:
    ListenableData() = default;

    // Gives the current value of the named readable property; false when there is none. Records
    // answer from their Property declarations (read_declared_property).
    virtual bool check_property(std::string_view property_name, std::any& property_value) const = 0;

    // Answers check_property from a list of declared properties.
    template <class... V>
    bool read_declared_property(std::string_view property_name, std::any& property_value,
                                const Property<TClass, V>&... properties) const {
        return (
            (properties.Name == property_name ? (property_value = properties.Read(self()), true) : false) ||
            ...);
    }

private:
    const TClass& self() const { return static_cast<const TClass&>(*this); }

    template <class V>
    static ActionList<V>& typed_list(listenable_detail::PropertyListenerList& list) {
        return dynamic_cast<listenable_detail::TypedPropertyListenerList<V>&>(list).List;
    }

    void record(std::string_view property_name, std::any value) {
        for (auto& [name, pending] : _dirty_property_dict) {
            if (name == property_name) {
                pending = std::move(value);
                _dirty = true;
                return;
            }
        }
        _dirty_property_dict.emplace_back(std::string(property_name), std::move(value));
        _dirty = true;
    }

    ActionList<TClass> _listener;
    // Lists are shared so a delivery can keep one alive while its listeners change it.
    std::map<std::string, std::shared_ptr<listenable_detail::PropertyListenerList>, std::less<>>
        _property_listener_dict;
    std::vector<std::pair<std::string, std::any>> _dirty_property_dict;
    bool _dirty = false;
};

}  // namespace DIDadezazev
