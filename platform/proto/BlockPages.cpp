#include "platform/proto/BlockPages.h"

#include "platform/proto/MessageAllocator.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <new>

namespace platform::proto::block_cache {

namespace {

constexpr std::size_t kBitWords = kPageBytes / kGranule / 64;
// Above this, a page whose blocks are all back goes to the heap rather than waiting for reuse.
constexpr std::size_t kKeptEmptyPages = (std::size_t{4} << 20) / kPageBytes;
// A page whose owner has ended holds kAbandoned less its blocks still out in its count of blocks
// released elsewhere, so the release that brings the count to kAbandoned is the last one and can
// tell from the count alone: once the owner has let go, no thread may read the page after its own
// count, since the last release may already have deleted it.
constexpr std::uint32_t kAbandoned = std::uint32_t{1} << 31;

enum class Where : std::uint8_t { Current, Partial, Full, Empty, Abandoned };

std::atomic<std::size_t> g_pages{0};

}  // namespace

struct Page {
    std::atomic<ThreadPages*> owner{nullptr};
    Page* prev = nullptr;
    Page* next = nullptr;
    // Blocks released by other threads (only counted: they come back with the whole page).
    std::atomic<std::uint32_t> remote{0};
    // Blocks handed out, less those released by the owner.
    std::uint32_t used = 0;
    // 2^32 / block_bytes rounded up: a block's index from its offset without a division.
    std::uint32_t reciprocal = 0;
    std::uint16_t block_bytes = 0;
    std::uint16_t capacity = 0;
    // No free block lies in a bitmap word below this one.
    std::uint16_t cursor = 0;
    std::uint16_t words = 0;
    std::uint8_t size_class = 0;
    Where where = Where::Current;
    // One more word than blocks need: the word after the last in use is never zero, so a search
    // for a free block stops there without a bound check.
    std::uint64_t free_bits[kBitWords + 1]{};
};

namespace {

constexpr std::size_t kFirstBlock = (sizeof(Page) + 63) / 64 * 64;
static_assert(kFirstBlock < kPageBytes / 8);

char* first_block(Page* page) {
    return reinterpret_cast<char*>(page) + kFirstBlock;
}

Page* page_of(void* block) {
    return reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPageBytes - 1));
}

Page* new_page() {
    void* memory = ::operator new (kPageBytes, std::align_val_t{kPageBytes});
    g_pages.fetch_add(1, std::memory_order_relaxed);
    return new (memory) Page{};
}

void delete_page(Page* page) noexcept {
    page->~Page();
    ::operator delete (page, std::align_val_t{kPageBytes});
    g_pages.fetch_sub(1, std::memory_order_relaxed);
}

// Every block free again; the next ones are taken from the first block on.
void reset(Page* page) {
    const std::size_t whole = page->capacity / 64;
    for (std::size_t i = 0; i < whole; ++i)
        page->free_bits[i] = ~std::uint64_t{0};
    const std::size_t rest = page->capacity % 64;
    if (rest != 0) page->free_bits[whole] = (std::uint64_t{1} << rest) - 1;
    page->words = static_cast<std::uint16_t>(whole + (rest != 0 ? 1 : 0));
    page->free_bits[page->words] = 1;
    page->cursor = 0;
    page->used = 0;
    page->remote.store(0, std::memory_order_relaxed);
}

void format(Page* page, std::size_t size_class) {
    const std::size_t block_bytes = (size_class + 1) * kGranule;
    page->size_class = static_cast<std::uint8_t>(size_class);
    page->block_bytes = static_cast<std::uint16_t>(block_bytes);
    page->capacity = static_cast<std::uint16_t>((kPageBytes - kFirstBlock) / block_bytes);
    page->reciprocal = static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + block_bytes - 1) / block_bytes);
    reset(page);
}

// Acquire: blocks released on other threads were last written there.
bool is_empty(const Page* page) {
    return page->used == page->remote.load(std::memory_order_acquire);
}

inline void* take(Page* page) {
    std::uint32_t word = page->cursor;
    std::uint64_t bits;
    while ((bits = page->free_bits[word]) == 0)
        ++word;
    page->cursor = static_cast<std::uint16_t>(word);
    if (word == page->words) return nullptr;
    page->free_bits[word] = bits & (bits - 1);
    ++page->used;
    const std::uint32_t index = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
    return first_block(page) + std::size_t{index} * page->block_bytes;
}

inline void give_back(Page* page, void* block) {
    const auto offset = static_cast<std::uint64_t>(static_cast<char*>(block) - first_block(page));
    const auto index = static_cast<std::uint32_t>((offset * page->reciprocal) >> 32);
    const std::uint32_t word = index / 64;
    page->free_bits[word] |= std::uint64_t{1} << (index % 64);
    if (word < page->cursor) page->cursor = static_cast<std::uint16_t>(word);
    --page->used;
}

void release_remote(Page* page) noexcept {
    if (page->remote.fetch_add(1, std::memory_order_acq_rel) + 1 == kAbandoned) delete_page(page);
}

void push(Page*& head, Page* page) {
    if (!head) {
        page->prev = page->next = page;
        head = page;
        return;
    }
    Page* tail = head->prev;
    page->prev = tail;
    page->next = head;
    tail->next = page;
    head->prev = page;
}

void remove(Page*& head, Page* page) {
    if (page->next == page) {
        head = nullptr;
    } else {
        page->prev->next = page->next;
        page->next->prev = page->prev;
        if (head == page) head = page->next;
    }
    page->prev = page->next = nullptr;
}

Page* pop(Page*& head) {
    Page* page = head;
    if (page) remove(head, page);
    return page;
}

// A block in a page of its own, for a thread whose blocks have already been handed over.
void* stray_block(std::size_t size_class) {
    Page* page = new_page();
    format(page, size_class);
    page->where = Where::Abandoned;
    void* block = take(page);
    page->remote.store(kAbandoned - page->used, std::memory_order_release);
    return block;
}

}  // namespace

ThreadPages::~ThreadPages() {
    _gone = true;
    for (SizeClass& size_class : _classes) {
        if (Page* page = size_class.current) {
            size_class.current = nullptr;
            retire(page);
        }
        while (Page* page = pop(size_class.partial.head))
            retire(page);
        while (Page* page = pop(size_class.full.head))
            retire(page);
    }
    while (Page* page = pop(_empty.head))
        delete_page(page);
    _empty_count = 0;
}

std::size_t ThreadPages::PagesInUse() noexcept {
    return g_pages.load(std::memory_order_relaxed);
}

inline void* ThreadPages::allocate_here(std::size_t bytes) {
    const std::size_t size_class = (bytes + kGranule - 1) / kGranule - 1;
    if (Page* page = _classes[size_class].current)
        if (void* block = take(page)) return block;
    return allocate_slow(size_class);
}

inline void ThreadPages::release_here(void* block) noexcept {
    Page* page = page_of(block);
    if (page->owner.load(std::memory_order_relaxed) != this) {
        release_remote(page);
        return;
    }
    give_back(page, block);
    if (is_empty(page))
        page_emptied(page);
    else if (page->where == Where::Full)
        page_refilled(page);
}

void* ThreadPages::Allocate(std::size_t bytes) {
    return allocate_here(bytes);
}

void ThreadPages::Release(void* block) noexcept {
    release_here(block);
}

void* ThreadPages::allocate_slow(std::size_t size_class) {
    if (_gone) return stray_block(size_class);
    SizeClass& sized = _classes[size_class];
    if (Page* page = sized.current) {
        if (is_empty(page)) {
            reset(page);
            return take(page);
        }
        page->where = Where::Full;
        push(sized.full.head, page);
        sized.current = nullptr;
    }
    Page* page = next_page(size_class);
    page->where = Where::Current;
    sized.current = page;
    return take(page);
}

Page* ThreadPages::next_page(std::size_t size_class) {
    SizeClass& sized = _classes[size_class];
    Page* page = pop(sized.partial.head);
    if (!page) page = reclaim_full(sized);
    if (page) {
        if (is_empty(page)) reset(page);
        return page;
    }
    page = pop(_empty.head);
    if (page)
        --_empty_count;
    else
        page = new_page();
    format(page, size_class);
    page->owner.store(this, std::memory_order_relaxed);
    return page;
}

// A few full pages, in turn, whose blocks all came back from other threads.
Page* ThreadPages::reclaim_full(SizeClass& sized) {
    for (int looked = 0; looked < 8 && sized.full.head; ++looked) {
        Page* page = sized.full.head;
        if (is_empty(page)) {
            remove(sized.full.head, page);
            return page;
        }
        sized.full.head = page->next;
    }
    return nullptr;
}

void ThreadPages::page_refilled(Page* page) noexcept {
    SizeClass& sized = _classes[page->size_class];
    remove(sized.full.head, page);
    page->where = Where::Partial;
    push(sized.partial.head, page);
}

void ThreadPages::page_emptied(Page* page) noexcept {
    if (page->where == Where::Current) {
        reset(page);
        return;
    }
    unlink(page);
    if (_empty_count < kKeptEmptyPages) {
        page->where = Where::Empty;
        // At the front: the page last emptied is the likeliest still in the cache.
        push(_empty.head, page);
        _empty.head = page;
        ++_empty_count;
    } else {
        delete_page(page);
    }
}

void ThreadPages::unlink(Page* page) noexcept {
    SizeClass& sized = _classes[page->size_class];
    if (page->where == Where::Partial) remove(sized.partial.head, page);
    if (page->where == Where::Full) remove(sized.full.head, page);
    if (page->where == Where::Empty) remove(_empty.head, page);
}

// The owner ends: a page still in use is left to the last release of its blocks.
void ThreadPages::retire(Page* page) noexcept {
    if (is_empty(page)) {
        delete_page(page);
        return;
    }
    page->where = Where::Abandoned;
    page->owner.store(nullptr, std::memory_order_relaxed);
    const std::uint32_t out = page->used;
    if (page->remote.fetch_add(kAbandoned - out, std::memory_order_acq_rel) == out) delete_page(page);
}

namespace {

// Constant-initialised, so usable before its constructor would run; once it has ended, the
// thread's blocks are taken from pages of their own.
thread_local ThreadPages t_pages;

bool paged(std::size_t bytes) {
    return !kHeapOnly && bytes != 0 && bytes <= kLargestBlock;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!paged(bytes)) return ::operator new(bytes);
    return t_pages.allocate_here(bytes);
}

void Release(void* block, std::size_t bytes) noexcept {
    if (!paged(bytes)) {
        ::operator delete(block);
        return;
    }
    t_pages.release_here(block);
}

}  // namespace platform::proto::block_cache
