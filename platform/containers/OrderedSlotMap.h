#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::containers {

// A map that iterates its entries in slot order: entries go into slots in insertion order, a
// removed entry frees its slot, and the next insert takes the most recently freed slot (so a new
// entry may appear before older ones). Writing an existing key replaces its value in place.
// Lookups are O(1) through a hash index.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedSlotMap {
public:
    struct Entry {
        K Key;
        V Value;
    };

    template <bool Const>
    class Iterator {
    public:
        using Slots = std::conditional_t<Const, const std::vector<std::optional<Entry>>,
                                         std::vector<std::optional<Entry>>>;
        using Ref = std::conditional_t<Const, const Entry&, Entry&>;

        Iterator(Slots* slots, std::size_t index) : _slots(slots), _index(index) { skip_free(); }
        Ref operator*() const { return *(*_slots)[_index]; }
        auto* operator->() const { return &*(*_slots)[_index]; }
        Iterator& operator++() {
            ++_index;
            skip_free();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

    private:
        void skip_free() {
            while (_index < _slots->size() && !(*_slots)[_index].has_value())
                ++_index;
        }
        Slots* _slots;
        std::size_t _index;
    };

    std::size_t Size() const { return _index.size(); }
    bool Empty() const { return _index.empty(); }
    bool Contains(const K& key) const { return _index.contains(key); }

    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second]->Value;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second]->Value;
    }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    // Inserts or replaces in place; answers the stored value.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        std::size_t slot;
        if (!_free_slots.empty()) {
            slot = _free_slots.back();
            _free_slots.pop_back();
            _slots[slot].emplace(Entry{key, std::move(value)});
        } else {
            slot = _slots.size();
            _slots.emplace_back(Entry{key, std::move(value)});
        }
        _index.emplace(key, slot);
        return _slots[slot]->Value;
    }

    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t slot = it->second;
        _index.erase(it);
        _slots[slot].reset();
        _free_slots.push_back(slot);
        return true;
    }

    void Clear() {
        _slots.clear();
        _free_slots.clear();
        _index.clear();
    }

    // The keys and values in iteration order, copied: safe to walk while the map changes.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const Entry& entry : *this)
            keys.push_back(entry.Key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const Entry& entry : *this)
            values.push_back(entry.Value);
        return values;
    }

    Iterator<false> begin() { return {&_slots, 0}; }
    Iterator<false> end() { return {&_slots, _slots.size()}; }
    Iterator<true> begin() const { return {&_slots, 0}; }
    Iterator<true> end() const { return {&_slots, _slots.size()}; }

private:
    std::vector<std::optional<Entry>> _slots;
    // Most recently freed last.
    std::vector<std::size_t> _free_slots;
    std::unordered_map<K, std::size_t, Hash, Equal> _index;
};

}  // namespace platform::containers
