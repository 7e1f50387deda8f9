/*
 * Checks which operations on storage lists, dictionaries and records raise a storage-dirty event,
 * and with which force-save flag. A listener on the framework's event manager notes the flag of
 * each event, and raised_by runs one step, lets a frame deliver what it raised and returns the
 * notes. A result of {true} therefore means exactly one event with a forced save, and an empty one
 * means silence. The steps of a test share one collection, so their order matters.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/FrameworkEventName.h"
#include "framework/event/EventManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageDictionary.h"
#include "framework/storage/StorageList.h"
#include "tests/support/FrameworkFixture.h"

namespace DIDadezazev {
namespace {

// Counts the storage-dirty events a step raises, with their force-save flags.
class StorageCollectionsTest : public tarvane_test_support::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        started_framework();
        framework->EventManager()->AddListener(FrameworkEventName::FrameworkStorageDirty, listener);
        // Delivers whatever the start itself raised, so that it is not counted for the first step.
        frame();
        flags.clear();
    }
    std::vector<bool> raised_by(const std::function<void()>& step) {
        flags.clear();
        step();
        // The events reach the listener in a frame and not inside the call, so reading the flags
        // before this would miss them.
        frame();
        return flags;
    }

    std::vector<bool> flags;
    EventListener listener = [this](const BaseEvent& event) {
        // any_cast throws unless the event's first parameter is exactly a bool.
        flags.push_back(std::any_cast<bool>(event.ParamList.at(0)));
    };
};

TEST_F(StorageCollectionsTest, DictionaryChangesRaiseTheirFlagAndLookupsNothing) {
    // The constructor argument is the flag that each change of this dictionary must carry.
    StorageDictionary<std::int32_t, std::int64_t> dict(true);
    using Steps = std::vector<std::pair<const char*, std::function<void()>>>;
    // Removing a key that is not there still raises an event, although nothing changes.
    const Steps raising = {{"Add", [&] { dict.Add(1, 10); }},
                           {"Set new value", [&] { dict.Set(1, 11); }},
                           {"Set new key", [&] { dict.Set(2, 20); }},
                           {"Remove present", [&] { EXPECT_TRUE(dict.Remove(2)); }},
                           {"Remove missing", [&] { EXPECT_FALSE(dict.Remove(9)); }},
                           {"dirty", [&] { dict.dirty(); }},
                           {"Clear", [&] { dict.Clear(); }}};
    for (const auto& [name, step] : raising)
        EXPECT_EQ(raised_by(step), std::vector<bool>{true}) << name;

    // The last step above cleared the dictionary, so key 1 is put back. The frame delivers that
    // event before the silent steps are measured.
    dict.Add(1, 10);
    frame();
    // EnsureGetValue stores what it makes for a missing key, yet raises nothing: the lookups at
    // the end find keys 5 and 6, which only the two steps before them added.
    const Steps silent = {
        {"Set equal", [&] { dict.Set(1, 10); }},
        {"EnsureGetValue present", [&] { EXPECT_EQ(dict.EnsureGetValue(1), 10); }},
        {"EnsureGetValue missing", [&] { EXPECT_EQ(dict.EnsureGetValue(5), 0); }},
        {"EnsureGetValue constructed", [&] { EXPECT_EQ(dict.EnsureGetValue(6, [] { return 66; }), 66); }},
        {"lookups", [&] {
             std::int64_t value = 0;
             EXPECT_TRUE(dict.TryGetValue(6, value));
             EXPECT_EQ(dict[1], 10);
             EXPECT_TRUE(dict.ContainsKey(5));
         }}};
    for (const auto& [name, step] : silent)
        EXPECT_TRUE(raised_by(step).empty()) << name;
    EXPECT_THROW(dict.Add(1, 1), std::invalid_argument);
    // Reading a missing key by index throws and, unlike std::map, does not insert it.
    EXPECT_THROW(dict[42], std::out_of_range);
}

TEST_F(StorageCollectionsTest, MessageValuesCompareByValue) {
    StorageDictionary<std::string, std::shared_ptr<ClientData>> dict(false);
    auto client = std::make_shared<ClientData>();
    client->Id = "a";
    dict.Set("a", client);
    frame();
    // A different object with the same content, so a comparison of pointers would call it new.
    auto equal = std::make_shared<ClientData>();
    equal->Id = "a";
    EXPECT_TRUE(raised_by([&] { dict.Set("a", equal); }).empty());
    // The silent Set above kept the first object. Had it stored this one, the next Set would
    // compare the object with itself and find no change.
    equal->Token = "changed";
    EXPECT_EQ(raised_by([&] { dict.Set("a", equal); }), std::vector<bool>{false});
    EXPECT_NE(dict.EnsureGetValue("new"), nullptr);
}

TEST_F(StorageCollectionsTest, ListChangesRaiseTheirFlagRemovalsEvenWhenNothingGoes) {
    StorageList<std::int32_t> list(false);
    using Steps = std::vector<std::pair<const char*, std::function<void()>>>;
    // The list goes 3; 3 1 2; 9 3 1 2; 9 7 7 3 1 2; sorted 1 2 3 7 7 9; reversed 9 7 7 3 2 1; 8 in
    // front; two removals that find nothing; then 7 7 3 2 1 and 3 2 1. A range operation raises
    // one event, not one for each element.
    const Steps raising = {
        {"Add", [&] { list.Add(3); }},
        {"AddRange",
         [&] {
             list.AddRange(std::vector<std::int32_t>{1, 2});
         }},
        {"Insert", [&] { list.Insert(0, 9); }},
        {"InsertRange",
         [&] {
             list.InsertRange(1, std::vector<std::int32_t>{7, 7});
         }},
        {"Sort", [&] { list.Sort([](std::int32_t a, std::int32_t b) { return a - b; }); }},
        {"Reverse", [&] { list.Reverse(); }},
        {"Set new", [&] { list.Set(0, 8); }},
        {"Remove missing", [&] { EXPECT_FALSE(list.Remove(100)); }},
        {"RemoveAll none", [&] { EXPECT_EQ(list.RemoveAll([](std::int32_t v) { return v > 100; }), 0u); }},
        {"RemoveAt", [&] { list.RemoveAt(0); }},
        {"RemoveRange", [&] { list.RemoveRange(0, 2); }},
    };
    for (const auto& [name, step] : raising)
        EXPECT_EQ(raised_by(step), std::vector<bool>{false}) << name;
    EXPECT_EQ(list.ConvertAll<std::int32_t>([](std::int32_t v) { return v; }),
              (std::vector<std::int32_t>{3, 2, 1}));
    // Index 0 already holds 3, so this Set changes nothing.
    EXPECT_TRUE(raised_by([&] { list.Set(0, 3); }).empty());
    EXPECT_TRUE(raised_by([&] {
                    (void)list.ConvertAll<std::string>([](std::int32_t v) { return std::to_string(v); });
                }).empty());
    EXPECT_EQ(raised_by([&] { list.Clear(); }), std::vector<bool>{false});
}

TEST_F(StorageCollectionsTest, RecordSettersRaiseOnlyForANewValue) {
    // These records are made directly, not by a storage manager, and their events still reach the
    // listener.
    CommonStorage common;
    FakeServerDataBaseStorage server;
    // Music is on by default, so this sets the value it already has.
    EXPECT_TRUE(raised_by([&] { common.SetMusicOpen(true); }).empty());
    EXPECT_EQ(raised_by([&] { common.SetMusicOpen(false); }), std::vector<bool>{false});
    // Of the setters tried here, only the one for the guest id asks for a forced save.
    EXPECT_EQ(raised_by([&] { common.SetUUID("g"); }), std::vector<bool>{true});
    EXPECT_TRUE(raised_by([&] { common.SetUUID("g"); }).empty());
    EXPECT_EQ(raised_by([&] { common.SetAutoAppleLogin(true); }), std::vector<bool>{false});
    EXPECT_EQ(raised_by([&] { common.TimestampDict().Set(1, 5); }), std::vector<bool>{false});
    EXPECT_TRUE(raised_by([&] { common.TimestampDict().Set(1, 5); }).empty());
    EXPECT_EQ(raised_by([&] { server.SetNewestPlayerID(4); }), std::vector<bool>{false});
    EXPECT_TRUE(raised_by([&] { server.SetNewestPlayerID(4); }).empty());
}

}  // namespace
}  // namespace DIDadezazev
