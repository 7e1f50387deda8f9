#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/DocumentJson.h"
#include "framework/storage/Storage.h"
#include "platform/proto/OrderedMap.h"

namespace DIDadezazev {

// A dictionary of a storage record that reports its own changes: every changing operation raises
// "FrameworkStorageDirty" with the dictionary's force-save flag. Lookups raise nothing. Entries
// keep their insertion order (the document does not rely on it).
template <class TKey, class TValue>
class StorageDictionary {
public:
    using StorageValueConstructor = std::function<TValue()>;
    using Map = platform::proto::OrderedMap<TKey, TValue>;

    explicit StorageDictionary(bool force_save) : _force_save(force_save) {}

    // A key already present is a programming fault (std::invalid_argument).
    void Add(const TKey& key, TValue value) {
        if (!_dict.TryAdd(key, std::move(value)))
            throw std::invalid_argument("StorageDictionary.Add: key already present");
        dirty();
    }
    void Clear() {
        _dict.Clear();
        dirty();
    }
    // Raises the event whether or not the key was there.
    bool Remove(const TKey& key) {
        const bool removed = _dict.Remove(key);
        dirty();
        return removed;
    }

    // The indexer read: a missing key is a programming fault (std::out_of_range).
    const TValue& operator[](const TKey& key) const { return _dict.At(key); }
    // The indexer write: nothing happens when the key holds an equal value (value equality).
    void Set(const TKey& key, TValue value) {
        if (const TValue* stored = _dict.Find(key); stored && platform::proto::ValueEquals(*stored, value))
            return;
        _dict.Set(key, std::move(value));
        dirty();
    }
    // The value under the key; a missing one is made (by `constructor`, else TValue's default),
    // stored without raising the event, and returned. The reference lasts until the next change.
    TValue& EnsureGetValue(const TKey& key, const StorageValueConstructor& constructor = {}) {
        if (TValue* stored = _dict.Find(key)) return *stored;
        _dict.Set(key, constructor ? constructor() : make_default());
        return *_dict.Find(key);
    }

    void dirty() const { Storage::DispatchDirty(_force_save); }

    bool ContainsKey(const TKey& key) const { return _dict.ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& value) const { return _dict.TryGetValue(key, value); }
    const TValue* Find(const TKey& key) const { return _dict.Find(key); }
    std::int32_t Count() const { return _dict.Count(); }
    auto begin() const { return _dict.begin(); }
    auto end() const { return _dict.end(); }

    // The document form: one member per entry, named by the key as text.
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, value] : _dict) {
            nlohmann::ordered_json member = document_json::ToJson(value);
            if (!member.is_null()) json[document_json::KeyToText(key)] = std::move(member);
        }
        return json;
    }
    // Puts the document's entries into this dictionary (a present key takes the new value),
    // without raising the event; null members are skipped, and so are entries whose key or value
    // is of the wrong kind (each listed in `problems`). False only when `json` is no object.
    bool TryFillFromJson(const nlohmann::ordered_json& json, std::string& error,
                         std::vector<std::string>& problems) {
        if (!json.is_object()) return (error = "expected an object", false);
        for (const auto& [text, member] : json.items()) {
            if (member.is_null()) continue;
            TKey key{};
            TValue value{};
            std::vector<std::string> inner;
            std::string entry_error;
            const bool read = document_json::TryKeyFromText(text, key, entry_error) &&
                              document_json::TryFromJson(member, value, entry_error, inner);
            if (!read) inner.push_back(entry_error + " (entry dropped)");
            for (const std::string& problem : inner)
                problems.push_back(entry_name(text) + ": " + problem);
            if (read) _dict.Set(key, std::move(value));
        }
        return true;
    }

private:
    // Text keys of the stored tables are account ids, which the log never shows.
    static std::string entry_name(const std::string& key_text) {
        if constexpr (std::is_same_v<TKey, std::string>)
            return "an entry";
        else
            return "entry " + key_text;
    }
    static TValue make_default() {
        if constexpr (document_json::MessagePointer<TValue>)
            return std::make_shared<typename TValue::element_type>();
        else
            return TValue{};
    }

    Map _dict;
    bool _force_save;
};

}  // namespace DIDadezazev
