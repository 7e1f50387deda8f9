#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DIDadezazev::Fuzz {

// The seed inputs of a target, made from real data: the recorded battles of tests/fixtures and
// bench/data, a single-mode session played through the in-process host (its messages, its
// requests, its preferences store), and the shipped tables under assets/.
std::vector<std::string> MakeSeeds(std::string_view target, const std::filesystem::path& source_dir);

// The host target's seeds that each put one forged or extreme request (ForgedRequests) to the
// player of a fresh session; MakeSeeds("host") ends with them.
std::vector<std::string> ForgedHostSeeds();

// Writes every target's seeds to <out_dir>/<target>/seed-NNNN; false (with a reason on stderr)
// when a target gets none.
bool WriteSeeds(const std::filesystem::path& out_dir, const std::filesystem::path& source_dir);

}  // namespace DIDadezazev::Fuzz
