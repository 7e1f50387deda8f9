#include "platform/proto/MessageAllocator.h"

#include <array>

namespace platform::proto::block_cache {

namespace {

constexpr std::size_t kClasses = kLargestBlock / kGranule;
// Under a sanitizer every block goes to the heap, which then sees each use after a free.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kKeptBytes = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr std::size_t kKeptBytes = 0;
#else
constexpr std::size_t kKeptBytes = std::size_t{4} << 20;
#endif
#else
constexpr std::size_t kKeptBytes = std::size_t{4} << 20;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// One thread's freed blocks by size class. Zero-initialised, so it is usable before its
// constructor would run; after the thread's end (its destructor ran) blocks go to the heap directly.
struct ThreadBlocks {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t kept_bytes = 0;
    bool gone = false;

    ~ThreadBlocks() {
        gone = true;
        for (std::size_t i = 0; i < kClasses; ++i) {
            while (FreeBlock* block = heads[i]) {
                heads[i] = block->next;
                ::operator delete(block);
            }
        }
    }
};

thread_local ThreadBlocks t_blocks;

std::size_t class_of(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargestBlock) return ::operator new(bytes);
    const std::size_t size_class = class_of(bytes);
    ThreadBlocks& blocks = t_blocks;
    if (FreeBlock* block = blocks.heads[size_class]) {
        blocks.heads[size_class] = block->next;
        blocks.kept_bytes -= (size_class + 1) * kGranule;
        return block;
    }
    return ::operator new((size_class + 1) * kGranule);
}

void Release(void* block, std::size_t bytes) noexcept {
    if (bytes == 0 || bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t size_class = class_of(bytes);
    const std::size_t block_bytes = (size_class + 1) * kGranule;
    ThreadBlocks& blocks = t_blocks;
    if (blocks.gone || blocks.kept_bytes + block_bytes > kKeptBytes) {
        ::operator delete(block);
        return;
    }
    auto* free_block = static_cast<FreeBlock*>(block);
    free_block->next = blocks.heads[size_class];
    blocks.heads[size_class] = free_block;
    blocks.kept_bytes += block_bytes;
}

}  // namespace platform::proto::block_cache
