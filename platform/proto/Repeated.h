/*
 * Wraps a std::vector as the list type of repeated fields. Adding or inserting one element refuses
 * a null shared pointer, and AddRange relies on the other list having done so already. The mutable
 * references and iterators bypass that check, so code writing through them must keep elements
 * non-null itself. Search, equality and hashing go through ValueEquals and ValueHash.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/proto/ValueTraits.h"

namespace platform::proto {

// A repeated field: an ordered list owned by its message. Message elements are shared references
// and are never null.
template <class T>
class Repeated {
public:
    using value_type = T;
    // Proxies for a list of bool.
    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Repeated() = default;
    // Goes through Add, so a null message in the braces throws.
    Repeated(std::initializer_list<T> items) {
        for (const T& item : items)
            Add(item);
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Narrows to 32 bits, so it matches size() only up to 2147483647 elements.
    std::int32_t Count() const { return static_cast<std::int32_t>(_items.size()); }

    // Not bounds-checked, unlike Insert and RemoveAt: the index must be below size(), and front()
    // and back() need a non-empty list.
    reference operator[](std::size_t index) { return _items[index]; }
    const_reference operator[](std::size_t index) const { return _items[index]; }
    reference front() { return _items.front(); }
    const_reference front() const { return _items.front(); }
    reference back() { return _items.back(); }
    const_reference back() const { return _items.back(); }

    // The item is taken by value, so adding an element of this same list works even when push_back
    // moves the storage.
    void Add(T item) {
        check_not_null(item);
        _items.push_back(std::move(item));
    }
    void push_back(T item) { Add(std::move(item)); }
    // Appends the other list's elements in order (message elements are shared, not copied).
    void AddRange(const Repeated& other) {
        // A vector must not insert a range of its own elements, so the list is copied first: [1,
        // 2] becomes [1, 2, 1, 2].
        if (&other == this) {
            const std::vector<T> copy = _items;
            _items.insert(_items.end(), copy.begin(), copy.end());
            return;
        }
        _items.insert(_items.end(), other._items.begin(), other._items.end());
    }
    void Insert(std::size_t index, T item) {
        check_not_null(item);
        // An index equal to the size is allowed and appends. A negative number converted to size_t
        // is huge and ends up here too.
        if (index > _items.size()) throw std::out_of_range("index");
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    void RemoveAt(std::size_t index) {
        if (index >= _items.size()) throw std::out_of_range("index");
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // As with std::vector, erasing invalidates iterators and references from the erased position
    // on, so loops must continue from the returned iterator.
    iterator erase(const_iterator position) { return _items.erase(position); }
    iterator erase(const_iterator first, const_iterator last) { return _items.erase(first, last); }
    void Clear() { _items.clear(); }
    void clear() { _items.clear(); }
    void reserve(std::size_t capacity) { _items.reserve(capacity); }

    // Position of the first element equal to `item` (message elements by value), or -1.
    std::int32_t IndexOf(const T& item) const {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (element_equals(_items[i], item)) return static_cast<std::int32_t>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Removes only the first equal element: Remove(5) on [5, 7, 5] leaves [7, 5].
    bool Remove(const T& item) {
        const std::int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }

    // A read-only view of the live list, not a copy; adding elements can invalidate iterators
    // taken from it.
    const std::vector<T>& Items() const { return _items; }

    // Same length and equal elements in the same order.
    bool Equals(const Repeated& other) const {
        if (_items.size() != other._items.size()) return false;
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (!ValueEquals(_items[i], other._items[i])) return false;
        return true;
    }
    bool operator==(const Repeated& other) const { return Equals(other); }
    // Order-sensitive.
    std::int32_t GetHashCode() const {
        // Unsigned, so that overflow wraps instead of being undefined. Element hashes 1 and 2 give
        // 1 * 31 + 2 = 33, and in the other order 63; an empty list gives 0.
        std::uint32_t hash = 0;
        for (const T& item : _items)
            hash = hash * 31u + static_cast<std::uint32_t>(ValueHash(item));
        return static_cast<std::int32_t>(hash);
    }

private:
    // Does nothing for element types other than shared pointers. Callers run it before touching
    // the vector, so a refused item leaves the list as it was.
    static void check_not_null(const T& item) {
        if constexpr (IsSharedPtr<T>::value) {
            if (!item) throw std::invalid_argument("value");
        }
    }
    static bool element_equals(const T& a, const T& b) { return ValueEquals(a, b); }

    std::vector<T> _items;
};

}  // namespace platform::proto
