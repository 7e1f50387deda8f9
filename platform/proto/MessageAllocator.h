#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace platform::proto {

// Blocks for message objects made by the runtime (parse, copy, merge) and for the entries of their
// maps: each object and its shared count are one block, and a thread keeps the blocks it frees by
// size for its next ones, in front of the heap. A parse makes one object per nested record and dropping the
// result frees them all, so most of these blocks go round without reaching the heap. A block freed on another
// thread joins that thread's blocks; each thread keeps at most a few megabytes and hands the rest back.
namespace block_cache {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargestBlock = 512;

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
