/*
 * Exercises an allocator that hands out small blocks from pages, by taking blocks of one size,
 * giving them back in some order and looking at their addresses and at the number of pages in use.
 * A ThreadPages object stands for one thread's share, so two of them in one test can play owner
 * and foreign releaser without starting threads. PagesInUse is a static count, so tests compare it
 * with a reading taken earlier, and blocks must be back before the count can return to it. The
 * last tests go through messages made by MakeMessage and the parser instead of raw blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "platform/proto/BlockPages.h"
#include "platform/proto/MessageAllocator.h"

namespace platform::proto::block_cache {
namespace {

std::uintptr_t address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// Keeps the blocks in the order they were handed out, which in_runs and the comparisons between
// rounds depend on.
std::vector<void*> take(ThreadPages& pages, std::size_t count, std::size_t bytes) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i)
        blocks.push_back(pages.Allocate(bytes));
    return blocks;
}

// The releaser need not be the ThreadPages that allocated the blocks; several tests pass another
// one on purpose.
void give(ThreadPages& releaser, const std::vector<void*>& blocks) {
    for (void* block : blocks)
        releaser.Release(block);
}

// Takes its own copy, so the caller keeps the original order to compare with. The fixed seed makes
// a failure repeatable.
std::vector<void*> shuffled(std::vector<void*> blocks, unsigned seed) {
    std::mt19937 random(seed);
    std::shuffle(blocks.begin(), blocks.end(), random);
    return blocks;
}

// Counts on pages starting at multiples of kPageBytes, so that two blocks share a page exactly
// when their quotients are equal.
std::uintptr_t page_of(const void* block) {
    return address(block) / kPageBytes;
}

// Blocks taken one after another lie one after another: upwards within a page, and a page once left
// is not come back to.
bool in_runs(const std::vector<void*>& blocks) {
    // Pages may come in any address order, but none may be entered twice. For blocks on pages A,
    // A, B, A, page A is noted on the move to B and found again at the last block, which gives
    // false. Lists of zero or one block pass.
    std::vector<std::uintptr_t> pages_left;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (page_of(blocks[i]) == page_of(blocks[i - 1])) {
            if (address(blocks[i]) <= address(blocks[i - 1])) return false;
            continue;
        }
        pages_left.push_back(page_of(blocks[i - 1]));
        if (std::find(pages_left.begin(), pages_left.end(), page_of(blocks[i])) != pages_left.end())
            return false;
    }
    return true;
}

// Sizes at the class edges and the battle's busiest records with their shared counts.
class BlockSizeTest : public testing::TestWithParam<std::size_t> {};

TEST_P(BlockSizeTest, BlocksAreAlignedDisjointAndWholeAcrossPages) {
    const std::size_t bytes = GetParam();
    ThreadPages pages;
    // Three pages' worth of bytes, so the blocks cannot all lie on one page.
    const std::size_t count = 3 * kPageBytes / bytes;
    std::vector<void*> blocks = take(pages, count, bytes);
    // All blocks are filled before any is checked, so a write that spills into an earlier block
    // shows up too. The pattern repeats after 256 blocks, but neighbours always differ.
    for (std::size_t i = 0; i < count; ++i)
        std::memset(blocks[i], static_cast<int>(i & 0xff), bytes);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(address(blocks[i]) % kGranule, 0u);
        const auto* bytes_of = static_cast<const unsigned char*>(blocks[i]);
        EXPECT_TRUE(std::all_of(bytes_of, bytes_of + bytes, [&](unsigned char b) { return b == (i & 0xff); }))
            << "block " << i << " overlaps another";
    }
    give(pages, blocks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockSizeTest, testing::Values(1, 16, 17, 56, 112, 144, 232, 248, 511, 512));

TEST(BlockPagesTest, BlocksReleasedInAnyOrderAreTakenAgainLowestAddressFirst) {
    ThreadPages pages;
    const std::vector<void*> first = take(pages, 300, 232);
    // These five stay taken while the others go back, so at least one page cannot become wholly
    // empty.
    const std::vector<void*> keep = take(pages, 5, 232);
    give(pages, shuffled(first, 7));
    const std::vector<void*> again = take(pages, 300, 232);
    // Checks runs and not equality with first, because the pages themselves may be reused in
    // another order.
    EXPECT_TRUE(in_runs(again));
    give(pages, again);
    give(pages, keep);
}

TEST(BlockPagesTest, APageWhoseBlocksAreAllBackStartsAgainFromItsFirstBlock) {
    ThreadPages pages;
    const std::vector<void*> first = take(pages, 40, 144);
    give(pages, shuffled(first, 3));
    const std::vector<void*> again = take(pages, 40, 144);
    // Stricter than in_runs: the very same addresses must come back in the same order, with no
    // trace of the shuffled release.
    EXPECT_EQ(again, first);
    give(pages, again);
}

TEST(BlockPagesTest, BlocksReleasedByAnotherThreadBringTheirPageBack) {
    ThreadPages owner;
    const std::vector<void*> first = take(owner, 2 * kPageBytes / 64, 64);
    {
        ThreadPages other;
        give(other, first);
    }
    const std::size_t held = ThreadPages::PagesInUse();
    const std::vector<void*> again = take(owner, first.size(), 64);
    // Had the owner not found the blocks released through the other object, it would need new
    // pages here and the count would rise.
    EXPECT_EQ(ThreadPages::PagesInUse(), held);
    give(owner, again);
}

TEST(BlockPagesTest, PagesOfAnEndedOwnerGoWithTheirLastBlock) {
    const std::size_t before = ThreadPages::PagesInUse();
    std::vector<void*> blocks;
    {
        ThreadPages owner;
        blocks = take(owner, 3 * kPageBytes / 48, 48);
        const std::vector<void*> early(blocks.begin(), blocks.begin() + 10);
        ThreadPages other;
        give(other, early);
        // The first ten are already released through the other object and must not be released
        // again below. The rest outlive their owner.
        blocks.erase(blocks.begin(), blocks.begin() + 10);
    }
    // The remaining blocks still hold their pages although the owner has ended.
    EXPECT_GT(ThreadPages::PagesInUse(), before);
    ThreadPages other;
    give(other, blocks);
    // The releasing object is still alive here, so the pages must go with their last block and not
    // be kept by whoever released it.
    EXPECT_EQ(ThreadPages::PagesInUse(), before);
}

TEST(BlockPagesTest, EmptyPagesKeptAreBounded) {
    const std::size_t before = ThreadPages::PagesInUse();
    {
        ThreadPages pages;
        // 16 MiB in blocks of 256 bytes, 65536 of them, four times the bound on empty pages
        // checked below.
        const std::vector<void*> blocks = take(pages, (std::size_t{16} << 20) / 256, 256);
        give(pages, blocks);
        EXPECT_LE(pages.KeptEmptyPages() * kPageBytes, std::size_t{4} << 20);
        // Allows one page beyond those counted as kept empty.
        EXPECT_LE(ThreadPages::PagesInUse(), before + pages.KeptEmptyPages() + 1);
    }
    // Once the owner has ended, the empty pages it kept are gone as well.
    EXPECT_EQ(ThreadPages::PagesInUse(), before);
}

// Records a thread makes are dropped on another while the first goes on and ends before them.
TEST(BlockPagesTest, RecordsDroppedOnOtherThreadsAfterTheirMakerEnded) {
    const std::size_t before = ThreadPages::PagesInUse();
    std::mutex lock;
    std::vector<std::shared_ptr<fixture::Child>> handed;
    std::thread maker([&] {
        for (int i = 0; i < 20000; ++i) {
            auto child = MakeMessage<fixture::Child>();
            child->Id = i;
            // Every third record is handed over, 6667 of 20000. The others are dropped at once by
            // the maker, so its own releases run alongside those of the other thread.
            if (i % 3 == 0) {
                const std::lock_guard<std::mutex> guard(lock);
                handed.push_back(std::move(child));
            }
        }
    });
    std::thread dropper([&] {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::shared_ptr<fixture::Child>> taken;
            {
                // Only the swap happens under the lock; the records are dropped at the end of the
                // round, outside it, while the maker goes on allocating.
                const std::lock_guard<std::mutex> guard(lock);
                taken.swap(handed);
            }
            for (const auto& child : taken)
                EXPECT_EQ(child->Id % 3, 0);
            std::this_thread::yield();
        }
    });
    maker.join();
    dropper.join();
    // Whatever the 200 rounds did not pick up is left for this third thread. Both others are
    // joined, so no lock is needed.
    for (const auto& child : handed)
        EXPECT_EQ(child->Id % 3, 0);
    // Live records hold their pages, so they must go before the count is compared.
    handed.clear();
    EXPECT_EQ(ThreadPages::PagesInUse(), before);
}

fixture::Outer outer_with(int count) {
    fixture::Outer outer;
    for (int i = 0; i < count; ++i) {
        auto inner = std::make_shared<fixture::Outer::Types::Inner>();
        inner->Deep = std::make_shared<fixture::Outer::Types::Inner::Types::Deep>();
        inner->Deep->X = i;
        outer.InnerList.Add(inner);
    }
    return outer;
}

// A parse that follows the scattered frees of another tree still lays its records out in the order
// it makes them, so walking the tree walks memory upwards.
TEST(BlockPagesTest, ParsedRecordsLieInWalkOrderAfterScatteredFrees) {
    // The address order checked below is a property of the pages; the general heap promises
    // nothing of the kind.
    if (kHeapOnly) GTEST_SKIP() << "blocks come from the heap in this build";
    const std::string bytes = outer_with(200).SerializeToString();
    auto scattered = fixture::Outer::Parser().ParseFrom(bytes);
    std::vector<std::size_t> order(static_cast<std::size_t>(scattered->InnerList.Count()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    // Drops each Inner with its Deep in random order, leaving null elements in the list, so that
    // free blocks are scattered before the next parse.
    for (const std::size_t i : order)
        scattered->InnerList[i].reset();
    scattered.reset();

    const auto parsed = fixture::Outer::Parser().ParseFrom(bytes);
    // The two kinds are checked apart because they may lie on different pages; in a mixed list,
    // switching between two pages would look like coming back to one already left.
    std::vector<void*> inners;
    std::vector<void*> deeps;
    for (const auto& inner : parsed->InnerList) {
        inners.push_back(inner.get());
        deeps.push_back(inner->Deep.get());
    }
    EXPECT_TRUE(in_runs(inners));
    EXPECT_TRUE(in_runs(deeps));
}

}  // namespace
}  // namespace platform::proto::block_cache
