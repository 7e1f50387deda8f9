/*
 * Moves the operations of a battle between three forms: the nested frame groups and player
 * commands of a game record, the flat list of a fixture, and a line-based text. A recording goes
 * from record to list to text file, and a replay takes the way back through parsing and filing.
 * The text carries operation values by position alone, so the writing and the reading side must
 * change together.
 */
#include "tools/battle-harness/harness/BattleFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace DIDadezazev::BattleHarness {
namespace {

using Protocol::FrameCmd;
using Protocol::FrameCmdGroup;
using Protocol::Operation;

// Operation fields in the order of an "op" line after frame and player.
constexpr int kOperationFieldCount = 13;

void write_fields(std::ostream& out, const Operation& op) {
    out << op.Type << ' ' << op.WinnerCamp << ' ' << op.CardIndex << ' ' << op.FixedLocationType << ' '
        << op.FixedLocationId << ' ' << op.TargetFixedLocationId << ' ' << op.Energy << ' ' << op.UnitCamp
        << ' ' << op.UnitType << ' ' << op.UnitId << ' ' << op.UpgradeLevel << ' ' << op.MergeLevel << ' '
        << op.Stage;
}

// Reads all the values before assigning the first, so a line that is too short or not numeric
// leaves op as it was. The indexes follow the order of write_fields: v[4] is the fifth value
// printed there.
bool read_fields(std::istream& in, Operation& op) {
    std::int32_t v[kOperationFieldCount];
    for (auto& field : v)
        if (!(in >> field)) return false;
    op.Type = static_cast<Protocol::OperationType>(v[0]);
    op.WinnerCamp = static_cast<Common::BattleCamp>(v[1]);
    op.CardIndex = v[2];
    op.FixedLocationType = static_cast<decltype(op.FixedLocationType)>(v[3]);
    op.FixedLocationId = v[4];
    op.TargetFixedLocationId = v[5];
    op.Energy = v[6];
    op.UnitCamp = static_cast<Common::BattleCamp>(v[7]);
    op.UnitType = static_cast<decltype(op.UnitType)>(v[8]);
    op.UnitId = v[9];
    op.UpgradeLevel = v[10];
    op.MergeLevel = v[11];
    op.Stage = v[12];
    return true;
}

}  // namespace

std::string HashText(std::uint64_t hash) {
    // Sixteen hex digits and the terminating null. The zero padding matters, because TryParse
    // accepts a hash only at full width: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<RecordedOperation> BattleFixture::OperationsOf(const Protocol::GameRecord& record) {
    std::vector<RecordedOperation> list;
    for (const auto& [frame_id, group] : record.FrameCmdGroupDict)
        for (const auto& cmd : group->CmdList)
            for (const auto& op : cmd->OptList)
                list.push_back({frame_id, cmd->PlayerId, *op});
    return list;
}

// Adds to whatever the record already holds, reusing a frame's group and a player's command where
// they exist. Operations of one player in one frame keep their order, but they gather under one
// command: A1, B1, A2 in a frame are filed as A with 1 and 2, then B with 1.
void BattleFixture::FileInto(Protocol::GameRecord& record) const {
    for (const auto& recorded : Operations) {
        std::shared_ptr<FrameCmdGroup> group;
        if (!record.FrameCmdGroupDict.TryGetValue(recorded.FrameId, group)) {
            group = std::make_shared<FrameCmdGroup>();
            group->FrameId = recorded.FrameId;
            record.FrameCmdGroupDict.Set(recorded.FrameId, group);
        }
        std::shared_ptr<FrameCmd> command;
        for (const auto& cmd : group->CmdList) {
            if (cmd->PlayerId != recorded.PlayerId) continue;
            command = cmd;
            break;
        }
        if (!command) {
            command = std::make_shared<FrameCmd>();
            command->FrameId = recorded.FrameId;
            command->PlayerId = recorded.PlayerId;
            group->CmdList.Add(command);
        }
        // The record gets its own copy, so a battle run on it cannot change the fixture, which can
        // be filed again for another replay.
        command->OptList.Add(std::make_shared<Operation>(recorded.Operation));
    }
}

std::string BattleFixture::ToText() const {
    std::ostringstream out;
    // Both heading lines start with '#', so TryParse skips them.
    out << "# battle harness fixture; refresh with: scripts/battle_fixtures.sh (battle-harness "
           "--write-fixture)\n"
        << "# op <frame> <player> <type> <winner_camp> <card_index> <fixed_location_type> <fixed_location_id>"
           " <target_fixed_location_id> <energy> <unit_camp> <unit_type> <unit_id> <upgrade_level>"
           " <merge_level> <stage>\n"
        << "level " << LevelId << "\nseed " << Seed << "\nframe_limit " << FrameLimit << "\nfinal_status "
        << FinalStatus << '\n';
    for (const auto& recorded : Operations) {
        out << "op " << recorded.FrameId << ' ' << recorded.PlayerId << ' ';
        write_fields(out, recorded.Operation);
        out << '\n';
    }
    for (std::size_t i = 0; i < Hashes.size(); ++i)
        out << "hash " << i << ' ' << HashText(Hashes[i]) << '\n';
    return out.str();
}

// Starts from an empty fixture, so a key that the text lacks keeps its default of 0. The first bad
// line ends the parse, and the fixture then holds what the lines before it gave.
bool BattleFixture::TryParse(const std::string& text, BattleFixture& fixture, std::string& error) {
    fixture = BattleFixture();
    std::istringstream lines(text);
    std::string line;
    // Skipped lines count too, so the number in an error is the line's place in the text, starting
    // at 1.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string key;
        in >> key;
        bool ok = true;
        if (key == "level")
            ok = static_cast<bool>(in >> fixture.LevelId);
        else if (key == "seed")
            ok = static_cast<bool>(in >> fixture.Seed);
        else if (key == "frame_limit")
            ok = static_cast<bool>(in >> fixture.FrameLimit);
        else if (key == "final_status")
            ok = static_cast<bool>(in >> fixture.FinalStatus);
        else if (key == "op") {
            RecordedOperation recorded;
            ok = (in >> recorded.FrameId >> recorded.PlayerId) && read_fields(in, recorded.Operation);
            if (ok) fixture.Operations.push_back(recorded);
        } else if (key == "hash") {
            std::size_t index = 0;
            std::string hex;
            // The index must be the next free one: after hashes 0 and 1 only 2 is accepted. A gap,
            // a duplicate or a changed order therefore fails here instead of shifting the later
            // frames.
            ok = (in >> index >> hex) && index == fixture.Hashes.size() && hex.size() == 16;
            if (ok) fixture.Hashes.push_back(std::stoull(hex, nullptr, 16));
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}

bool BattleFixture::TryRead(const std::string& path, BattleFixture& fixture, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return TryParse(text.str(), fixture, error);
}

bool BattleFixture::TryWrite(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::trunc);
    // A stream that failed to open also fails this insertion, so the one test covers both cases.
    if (!(file << ToText())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace DIDadezazev::BattleHarness
