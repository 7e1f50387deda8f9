#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/proto/MessageAllocator.h"
#include "platform/proto/ValueTraits.h"

namespace platform::proto {

// A map field: a dictionary that keeps insertion order. Setting a key already present keeps its
// place; a removed key loses its place and is appended when set again. Lookups are O(1) (a
// linear scan while the map is small, then a hash table of slot numbers). Message values are shared
// references and never null. The entries live behind one pointer, so an empty map (most maps of a
// battle record) is one word and allocates nothing.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

private:
    using Slot = std::optional<value_type>;
    // The entries and the index come from the runtime's block cache, as the messages do: a parse
    // makes many small maps, and dropping the result frees them all.
    using Slots = std::vector<Slot, MessageAllocator<Slot>>;
    using Index = std::vector<std::uint32_t, MessageAllocator<std::uint32_t>>;

    template <bool Const>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using slots_type = std::conditional_t<Const, const Slots, Slots>;

        basic_iterator() = default;
        basic_iterator(slots_type* slots, std::size_t position) : _slots(slots), _position(position) {
            skip_holes();
        }
        operator basic_iterator<true>() const { return basic_iterator<true>(_slots, _position); }

        reference operator*() const { return *(*_slots)[_position]; }
        pointer operator->() const { return &*(*_slots)[_position]; }
        basic_iterator& operator++() {
            ++_position;
            skip_holes();
            return *this;
        }
        basic_iterator operator++(int) {
            basic_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const basic_iterator& other) const { return _position == other._position; }

    private:
        void skip_holes() {
            while (_slots && _position < _slots->size() && !(*_slots)[_position])
                ++_position;
        }

        slots_type* _slots = nullptr;
        std::size_t _position = 0;
    };

public:
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other)
        : _data(other._data && other._data->count > 0 ? make_data(*other._data) : nullptr) {}
    OrderedMap(OrderedMap&& other) noexcept = default;
    // The entries hold a const key, so assignment rebuilds rather than assigning element-wise.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) _data = std::move(other._data);
        return *this;
    }
    void swap(OrderedMap& other) noexcept { _data.swap(other._data); }

    iterator begin() { return _data ? iterator(&_data->slots, 0) : iterator(); }
    iterator end() { return _data ? iterator(&_data->slots, _data->slots.size()) : iterator(); }
    const_iterator begin() const { return _data ? const_iterator(&_data->slots, 0) : const_iterator(); }
    const_iterator end() const {
        return _data ? const_iterator(&_data->slots, _data->slots.size()) : const_iterator();
    }

    std::size_t size() const { return _data ? _data->count : 0; }
    bool empty() const { return size() == 0; }
    std::int32_t Count() const { return static_cast<std::int32_t>(size()); }

    bool ContainsKey(const K& key) const { return find_slot(key) != kMissing; }
    V* Find(const K& key) {
        const std::size_t slot = find_slot(key);
        return slot == kMissing ? nullptr : &_data->slots[slot]->second;
    }
    const V* Find(const K& key) const {
        const std::size_t slot = find_slot(key);
        return slot == kMissing ? nullptr : &_data->slots[slot]->second;
    }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    V& At(const K& key) {
        V* found = Find(key);
        if (!found) throw std::out_of_range("key");
        return *found;
    }
    const V& At(const K& key) const {
        const V* found = Find(key);
        if (!found) throw std::out_of_range("key");
        return *found;
    }

    // Adds the entry at the end, or replaces the value of a present key in its place.
    void Set(const K& key, V value) {
        check_not_null(value);
        if (_data && _data->indexed() && try_set_indexed(key, value)) return;
        const std::size_t slot = find_slot(key);
        if (slot != kMissing)
            _data->slots[slot]->second = std::move(value);
        else
            append(key, std::move(value));
    }
    // Adds the entry unless the key is present (then nothing changes and false is returned).
    bool TryAdd(const K& key, V value) {
        check_not_null(value);
        if (find_slot(key) != kMissing) return false;
        append(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        const std::size_t slot = find_slot(key);
        if (slot == kMissing) return false;
        Data& data = *_data;
        if (data.indexed()) data.index[index_position(key)] = kTombstone;
        data.slots[slot].reset();
        --data.count;
        return true;
    }
    void Clear() { _data.reset(); }
    void clear() { Clear(); }
    // Room for count entries without moving them again.
    void reserve(std::size_t count) {
        if (count > 0) mutable_data().slots.reserve(count);
    }

    // Calls visit(key, value) for every entry, last to first.
    template <class Visit>
    void ForEachReverse(Visit&& visit) const {
        if (!_data) return;
        for (std::size_t i = _data->slots.size(); i-- > 0;)
            if (const Slot& slot = _data->slots[i]) visit(slot->first, slot->second);
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const value_type& entry : *this)
            keys.push_back(entry.first);
        return keys;
    }

    // Takes every entry of the other map in its order (values shared, present keys keep their place).
    void MergeFrom(const OrderedMap& other) {
        if (&other == this) return;
        for (const value_type& entry : other)
            Set(entry.first, entry.second);
    }

    // Same keys with equal values, in any order.
    bool Equals(const OrderedMap& other) const {
        if (size() != other.size()) return false;
        for (const value_type& entry : *this) {
            const V* match = other.Find(entry.first);
            if (!match || !ValueEquals(entry.second, *match)) return false;
        }
        return true;
    }
    bool operator==(const OrderedMap& other) const { return Equals(other); }
    // Order-insensitive.
    std::int32_t GetHashCode() const {
        std::uint32_t hash = 0;
        for (const value_type& entry : *this)
            hash ^= static_cast<std::uint32_t>(ValueHash(entry.first)) * 31u +
                    static_cast<std::uint32_t>(ValueHash(entry.second));
        return static_cast<std::int32_t>(hash);
    }

private:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 8;

    // The index is an open-addressing table of slot numbers (plus one; 0 = free), probed linearly
    // from the key's hash: one allocation for the whole map instead of one per key. It only maps
    // keys to slots; the order of the entries is the slots' order, whatever the hashes are.
    static constexpr std::uint32_t kFree = 0;
    static constexpr std::uint32_t kTombstone = static_cast<std::uint32_t>(-1);

    struct Data {
        Slots slots;
        Index index;
        std::size_t index_used = 0;  // table entries not free: keys and tombstones
        std::size_t count = 0;

        bool indexed() const { return slots.size() > kLinearLimit; }
    };

    static void check_not_null(const V& value) {
        if constexpr (IsSharedPtr<V>::value) {
            if (!value) throw std::invalid_argument("value");
        }
    }

    struct DataDeleter {
        void operator()(Data* data) const noexcept {
            std::destroy_at(data);
            MessageAllocator<Data>().deallocate(data, 1);
        }
    };
    using DataPointer = std::unique_ptr<Data, DataDeleter>;

    template <class... Args>
    static DataPointer make_data(Args&&... args) {
        MessageAllocator<Data> allocator;
        Data* data = allocator.allocate(1);
        try {
            std::construct_at(data, std::forward<Args>(args)...);
        } catch (...) {
            allocator.deallocate(data, 1);
            throw;
        }
        return DataPointer(data);
    }

    Data& mutable_data() {
        if (!_data) _data = make_data();
        return *_data;
    }

    std::size_t find_slot(const K& key) const {
        if (!_data) return kMissing;
        const Data& data = *_data;
        if (!data.indexed()) {
            for (std::size_t i = 0; i < data.slots.size(); ++i)
                if (data.slots[i] && data.slots[i]->first == key) return i;
            return kMissing;
        }
        const std::size_t position = index_position(key);
        return position == kMissing ? kMissing : data.index[position] - 1;
    }

    // Set with one walk of the index, which finds the key or the place for it, when adding needs
    // neither a compaction nor a larger index (then false, and nothing changed).
    bool try_set_indexed(const K& key, V& value) {
        Data& data = *_data;
        const std::size_t holes = data.slots.size() - data.count;
        if ((holes > data.count && holes >= kLinearLimit) || (data.index_used + 1) * 2 > data.index.size())
            return false;
        const std::size_t mask = data.index.size() - 1;
        std::size_t reuse = kMissing;
        for (std::size_t position = home_of(key);; position = (position + 1) & mask) {
            const std::uint32_t entry = data.index[position];
            if (entry == kTombstone) {
                if (reuse == kMissing) reuse = position;
            } else if (entry == kFree) {
                if (reuse == kMissing) {
                    reuse = position;
                    ++data.index_used;
                }
                data.slots.emplace_back(std::in_place, key, std::move(value));
                ++data.count;
                data.index[reuse] = static_cast<std::uint32_t>(data.slots.size());
                return true;
            } else if (data.slots[entry - 1]->first == key) {
                data.slots[entry - 1]->second = std::move(value);
                return true;
            }
        }
    }

    void append(const K& key, V value) {
        Data& data = mutable_data();
        if (data.slots.size() - data.count > data.count && data.slots.size() - data.count >= kLinearLimit)
            compact();
        data.slots.emplace_back(std::in_place, key, std::move(value));
        ++data.count;
        if (data.slots.size() == kLinearLimit + 1)
            rebuild_index();
        else if (data.indexed())
            index_insert(key, data.slots.size() - 1);
    }

    void compact() {
        Data& data = *_data;
        Slots live;
        live.reserve(data.count * 2);
        for (Slot& slot : data.slots)
            if (slot) live.emplace_back(std::move(slot));
        data.slots = std::move(live);
        rebuild_index();
    }

    std::size_t home_of(const K& key) const {
        const auto hash = static_cast<std::uint64_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(hash >> 32) & (_data->index.size() - 1);
    }

    // The table position that holds key, or kMissing.
    std::size_t index_position(const K& key) const {
        const Data& data = *_data;
        const std::size_t mask = data.index.size() - 1;
        for (std::size_t position = home_of(key);; position = (position + 1) & mask) {
            const std::uint32_t entry = data.index[position];
            if (entry == kFree) return kMissing;
            if (entry != kTombstone && data.slots[entry - 1]->first == key) return position;
        }
    }

    // For a key not in the table.
    void index_insert(const K& key, std::size_t slot) {
        Data& data = *_data;
        if ((data.index_used + 1) * 2 > data.index.size()) {
            rebuild_index();  // the new slot is among the ones it enters
            return;
        }
        const std::size_t mask = data.index.size() - 1;
        std::size_t position = home_of(key);
        while (data.index[position] != kFree && data.index[position] != kTombstone)
            position = (position + 1) & mask;
        if (data.index[position] == kFree) ++data.index_used;
        data.index[position] = static_cast<std::uint32_t>(slot + 1);
    }

    void rebuild_index() {
        Data& data = *_data;
        data.index.clear();
        data.index_used = 0;
        if (!data.indexed()) return;
        // Room for the entries reserved as well, so that filling a reserved map rebuilds once.
        const std::size_t entries = std::max(data.count, data.slots.capacity());
        std::size_t capacity = 16;
        while (capacity < 2 * (entries + 1))
            capacity *= 2;
        data.index.assign(capacity, kFree);
        const std::size_t mask = capacity - 1;
        for (std::size_t i = 0; i < data.slots.size(); ++i) {
            if (!data.slots[i]) continue;
            std::size_t position = home_of(data.slots[i]->first);
            while (data.index[position] != kFree)
                position = (position + 1) & mask;
            data.index[position] = static_cast<std::uint32_t>(i + 1);
            ++data.index_used;
        }
    }

    DataPointer _data;
};

}  // namespace platform::proto
