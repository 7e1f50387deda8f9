/*
 * Replays stored and generated inputs through the fuzz targets as ordinary tests. The suite is
 * instantiated once per registered target, and each instance runs the kept files of that target
 * and a sample of its seeds. A broken invariant reaches the test through the process-wide failure
 * handler, which therefore has to be set before a target runs and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/seeds/FuzzSeeds.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/targets/FuzzTargets.h"
#include "tests/support/BuildPaths.h"

namespace DIDadezazev::Fuzz {
namespace {

// Sets the stride through the seeds and is not a strict limit: 20 seeds give a stride of 20 / 6 =
// 3 and 7 runs, and 11 seeds give a stride of 1 and 11 runs.
constexpr std::size_t kSeedsPerTarget = 6;

std::vector<std::string> target_names() {
    std::vector<std::string> names;
    for (const FuzzTarget& target : FuzzTargets())
        names.emplace_back(target.Name);
    return names;
}

std::vector<std::filesystem::path> kept_inputs(const std::string& target) {
    const std::filesystem::path folder =
        std::filesystem::path(tarvane_test_support::SourceDir()) / "tests/fixtures/fuzz" / target;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A target without a folder has no kept inputs, and its test passes with nothing to run. The
    // error_code overload reports a missing folder without throwing.
    if (!std::filesystem::is_directory(folder, error)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void run(const FuzzTarget& target, const std::string& input, const std::string& name) {
    // Adds the input's name to failures reported during the run, the handler's included.
    SCOPED_TRACE(name);
    target.Run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // ADD_FAILURE is not fatal, so the handler returns and one run can report several broken
        // invariants.
        SetFailureHandler([](std::string_view invariant, const std::string& detail) {
            ADD_FAILURE() << "invariant broken: " << invariant << "\n" << detail;
        });
    }
    void TearDown() override { SetFailureHandler({}); }

    // The parameter comes from the list of registered targets, so the lookup is expected to find
    // it before the result is dereferenced.
    const FuzzTarget& target() const { return *FindFuzzTarget(GetParam()); }
};

// Every input a fuzzer once failed on passes its target now.
TEST_P(FuzzRegressionTest, KeptInputsPass) {
    for (const auto& file : kept_inputs(GetParam()))
        run(target(), read_file(file), file.filename().string());
}

// The target takes its seeds (made from real data) without a broken invariant.
TEST_P(FuzzRegressionTest, SeedsPass) {
    const std::vector<std::string> seeds = MakeSeeds(GetParam(), tarvane_test_support::SourceDir());
    ASSERT_FALSE(seeds.empty());
    // At least 1, because fewer than six seeds would give a stride of 0 and a loop without end.
    const std::size_t step = std::max<std::size_t>(1, seeds.size() / kSeedsPerTarget);
    for (std::size_t i = 0; i < seeds.size(); i += step)
        run(target(), seeds[i], "seed " + std::to_string(i));
}

// Each forged request of the host target's seeds, from a fresh session, keeps the invariants (and,
// in the sanitizer build, reaches no undefined behaviour).
TEST(FuzzForgedHostSeeds, EveryOnePasses) {
    // This test is outside the fixture, so it sets and clears the handler itself.
    SetFailureHandler([](std::string_view invariant, const std::string& detail) {
        ADD_FAILURE() << "invariant broken: " << invariant << "\n" << detail;
    });
    const std::vector<std::string> seeds = ForgedHostSeeds();
    // Keeps the test from passing with nothing to do if the generator comes to return few or no
    // seeds.
    EXPECT_GE(seeds.size(), 20u);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        run(*FindFuzzTarget("host"), seeds[i], "forged seed " + std::to_string(i));
    SetFailureHandler({});
}

// The target name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(target_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace DIDadezazev::Fuzz
