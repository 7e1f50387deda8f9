#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/DocumentJson.h"
#include "framework/storage/Storage.h"
#include "platform/proto/ValueTraits.h"

namespace DIDadezazev {

// A list of a storage record that reports its own changes: every changing operation raises
// "FrameworkStorageDirty" with the list's force-save flag (Remove and RemoveAll raise it first,
// also when nothing is removed). Reads raise nothing.
template <class TValue>
class StorageList {
public:
    explicit StorageList(bool force_save) : _force_save(force_save) {}

    void Add(TValue item) {
        _list.push_back(std::move(item));
        dirty();
    }
    template <class Range>
    void AddRange(const Range& items) {
        _list.insert(_list.end(), std::begin(items), std::end(items));
        dirty();
    }
    void Insert(std::size_t index, TValue item) {
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        dirty();
    }
    template <class Range>
    void InsertRange(std::size_t index, const Range& items) {
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(index), std::begin(items), std::end(items));
        dirty();
    }
    void RemoveAt(std::size_t index) {
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
        dirty();
    }
    void RemoveRange(std::size_t index, std::size_t count) {
        const auto first = _list.begin() + static_cast<std::ptrdiff_t>(index);
        _list.erase(first, first + static_cast<std::ptrdiff_t>(count));
        dirty();
    }
    void Clear() {
        _list.clear();
        dirty();
    }
    void Reverse() {
        std::reverse(_list.begin(), _list.end());
        dirty();
    }
    // comparison(a, b) < 0 when a goes before b; equal items keep their order.
    void Sort(const std::function<int(const TValue&, const TValue&)>& comparison) {
        std::stable_sort(_list.begin(), _list.end(),
                         [&](const TValue& a, const TValue& b) { return comparison(a, b) < 0; });
        dirty();
    }
    // Removes the first equal item (value equality).
    bool Remove(const TValue& item) {
        dirty();
        auto it = std::find_if(_list.begin(), _list.end(), [&](const TValue& stored) {
            return platform::proto::ValueEquals(stored, item);
        });
        if (it == _list.end()) return false;
        _list.erase(it);
        return true;
    }
    std::size_t RemoveAll(const std::function<bool(const TValue&)>& match) {
        dirty();
        return std::erase_if(_list, match);
    }

    const TValue& operator[](std::size_t index) const { return _list.at(index); }
    // The indexer write: nothing happens when the position holds an equal value.
    void Set(std::size_t index, TValue value) {
        if (platform::proto::ValueEquals(_list.at(index), value)) return;
        _list[index] = std::move(value);
        dirty();
    }
    template <class TOutput>
    std::vector<TOutput> ConvertAll(const std::function<TOutput(const TValue&)>& converter) const {
        std::vector<TOutput> converted;
        converted.reserve(_list.size());
        for (const TValue& item : _list)
            converted.push_back(converter(item));
        return converted;
    }

    void dirty() const { Storage::DispatchDirty(_force_save); }

    std::size_t Count() const { return _list.size(); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::array();
        for (const TValue& item : _list)
            json.push_back(document_json::ToJson(item));
        return json;
    }
    // Appends the document's items, without raising the event; an item of the wrong kind is
    // skipped and listed in `problems`. False only when `json` is no array.
    bool TryFillFromJson(const nlohmann::ordered_json& json, std::string& error,
                         std::vector<std::string>& problems) {
        if (!json.is_array()) return (error = "expected an array", false);
        std::size_t index = 0;
        for (const nlohmann::ordered_json& element : json) {
            TValue item{};
            std::vector<std::string> inner;
            std::string item_error;
            const bool read = document_json::TryFromJson(element, item, item_error, inner);
            if (!read) inner.push_back(item_error + " (item dropped)");
            for (const std::string& problem : inner)
                problems.push_back("item " + std::to_string(index) + ": " + problem);
            if (read) _list.push_back(std::move(item));
            ++index;
        }
        return true;
    }

private:
    std::vector<TValue> _list;
    bool _force_save;
};

}  // namespace DIDadezazev
