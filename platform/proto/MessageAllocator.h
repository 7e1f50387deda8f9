#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "platform/proto/BlockPages.h"

namespace platform::proto {

// Blocks for message objects made by the runtime (parse, copy, merge) and for the entries of their
// maps: each object and its shared count are one block. Blocks up to kLargestBlock come from the
// calling thread's pages (see ThreadPages): a parse makes one object per nested record, and they land
// side by side in the order it makes them, so the tree is walked through memory in order; dropping the
// result gives the pages back for the next one. Larger blocks go to the heap.
namespace block_cache {

// Under AddressSanitizer every block goes to the heap, which then sees each use after a free and
// each leaked record.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHeapOnly = true;
#else
inline constexpr bool kHeapOnly = false;
#endif
#else
inline constexpr bool kHeapOnly = false;
#endif

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

}  // namespace block_cache

template <class T>
struct MessageAllocator {
    using value_type = T;

    MessageAllocator() = default;
    template <class U>
    MessageAllocator(const MessageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(block_cache::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { block_cache::Release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const MessageAllocator<U>&) const noexcept {
        return true;
    }
};

// A new message object of class M (value-initialised, or a copy) in a block of the runtime's cache.
template <class M, class... Args>
std::shared_ptr<M> MakeMessage(Args&&... args) {
    return std::allocate_shared<M>(MessageAllocator<M>(), std::forward<Args>(args)...);
}

}  // namespace platform::proto
