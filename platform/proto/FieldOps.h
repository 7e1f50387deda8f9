/*
 * Gives each field operation one overload set, so that the compiler picks the handling for a
 * single value, a list or a map from the field's type. Single values branch further on IsSharedPtr
 * or IsDefaultValue, while lists and maps mostly hand over to their container. Copying clones
 * nested messages, but merging a map shares them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/proto/MessageAllocator.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"
#include "platform/proto/ValueTraits.h"

// Deep copy, merge, equality and hash of whole fields, used by the generated classes.
namespace platform::proto::fields {

template <class T>
T DeepCopy(const T& value) {
    if constexpr (IsSharedPtr<T>::value)
        return value ? value->Clone() : nullptr;
    else
        return value;
}
template <class T>
Repeated<T> DeepCopy(const Repeated<T>& list) {
    if constexpr (IsSharedPtr<T>::value) {
        Repeated<T> copy;
        copy.reserve(list.size());
        // Items must be non-null, since Clone is called on them unchecked.
        for (const T& item : list)
            copy.Add(item->Clone());
        return copy;
    } else {
        return list;
    }
}
template <class K, class V>
OrderedMap<K, V> DeepCopy(const OrderedMap<K, V>& map) {
    // Inserting in iteration order keeps the entry order; Set throws on a null message value.
    OrderedMap<K, V> copy;
    copy.reserve(map.size());
    for (const auto& [key, value] : map)
        copy.Set(key, DeepCopy(value));
    return copy;
}

// A set field of the other object overwrites (scalars) or merges into (messages) this one's.
template <class T>
void MergeField(T& to, const T& from) {
    if constexpr (IsSharedPtr<T>::value) {
        if (!from) return;
        // Merging into a new object, not assigning the pointer, keeps later changes to one
        // parent's message out of the other's.
        if (!to) to = MakeMessage<typename T::element_type>();
        to->MergeFrom(*from);
    } else {
        // A default source value counts as unset, so a merge can't reset a scalar.
        if (!IsDefaultValue(from)) to = from;
    }
}
template <class T>
void MergeField(Repeated<T>& to, const Repeated<T>& from) {
    to.AddRange(from);
}
template <class K, class V>
void MergeField(OrderedMap<K, V>& to, const OrderedMap<K, V>& from) {
    // Replaces values by key without merging them: {a:1, b:2} with {b:3, c:4} gives {a:1, b:3,
    // c:4}.
    to.MergeFrom(from);
}

template <class T>
bool FieldEquals(const T& a, const T& b) {
    return ValueEquals(a, b);
}
template <class T>
bool FieldEquals(const Repeated<T>& a, const Repeated<T>& b) {
    return a.Equals(b);
}
template <class K, class V>
bool FieldEquals(const OrderedMap<K, V>& a, const OrderedMap<K, V>& b) {
    return a.Equals(b);
}

// Singular fields count only when set; lists and maps always.
template <class T>
void HashField(std::int32_t& hash, const T& value) {
    if (!IsDefaultValue(value)) hash ^= ValueHash(value);
}
template <class T>
void HashField(std::int32_t& hash, const Repeated<T>& list) {
    hash ^= list.GetHashCode();
}
template <class K, class V>
void HashField(std::int32_t& hash, const OrderedMap<K, V>& map) {
    hash ^= map.GetHashCode();
}

}  // namespace platform::proto::fields
