#pragma once

#include <array>
#include <cstddef>

namespace platform::proto::block_cache {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargestBlock = 512;
inline constexpr std::size_t kClasses = kLargestBlock / kGranule;
// Small enough that a page and its alignment slack stay below the heap's mapping threshold.
inline constexpr std::size_t kPageBytes = std::size_t{32} << 10;

struct Page;

// One thread's blocks. Each size class takes its blocks from pages of its own, lowest free address
// first, so the records a parse or copy makes one after another sit one after another, in the order
// the tree is walked, and a page whose blocks are all back starts again from its first block.
// A block may be released by any ThreadPages (its own thread's, or another thread's): another's is
// only counted, and its page comes back once every block of it is back. A ThreadPages that ends
// hands over its pages still in use; the last release of such a page deletes it.
class ThreadPages {
public:
    constexpr ThreadPages() = default;
    ~ThreadPages();
    ThreadPages(const ThreadPages&) = delete;
    ThreadPages& operator=(const ThreadPages&) = delete;

    // bytes in 1..kLargestBlock.
    void* Allocate(std::size_t bytes);
    // A block from any ThreadPages' Allocate, released by the thread that owns this one.
    void Release(void* block) noexcept;

    std::size_t KeptEmptyPages() const noexcept { return _empty_count; }
    // Pages of every thread not yet handed back to the heap.
    static std::size_t PagesInUse() noexcept;

private:
    // The entry points of the message allocator take the fast paths without a call.
    friend void* Allocate(std::size_t bytes);
    friend void Release(void* block, std::size_t bytes) noexcept;

    // A circular list of pages linked through their headers.
    struct PageRing {
        Page* head = nullptr;
    };
    struct SizeClass {
        Page* current = nullptr;
        PageRing partial;  // not current, with free blocks
        PageRing full;     // not current, no free block (some may be back from other threads)
    };

    void* allocate_here(std::size_t bytes);
    void release_here(void* block) noexcept;
    void* allocate_slow(std::size_t size_class);
    Page* next_page(std::size_t size_class);
    Page* reclaim_full(SizeClass& size_class);
    // Out of line: the release that needs them is the rare one.
    [[gnu::noinline]] void page_refilled(Page* page) noexcept;
    [[gnu::noinline]] void page_emptied(Page* page) noexcept;
    void unlink(Page* page) noexcept;
    void retire(Page* page) noexcept;

    std::array<SizeClass, kClasses> _classes{};
    PageRing _empty;
    std::size_t _empty_count = 0;
    bool _gone = false;
};

}  // namespace platform::proto::block_cache
