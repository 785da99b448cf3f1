#pragma once

#include <cstddef>
#include <new>

// Keeps freed blocks of one size for reuse, so objects that the interpreter
// makes and drops at a high rate (object holders, child views) skip the
// general allocator. The script runtime is single-threaded.
template <std::size_t Size>
class skRecycler {
public:
    static void* allocate()
    {
        if (Block* block = free_) {
            free_ = block->next;
            --count_;
            return block;
        }
        return ::operator new(Size < sizeof(Block) ? sizeof(Block) : Size);
    }
    static void release(void* memory) noexcept
    {
        if (count_ >= keep) {
            ::operator delete(memory);
            return;
        }
        Block* const block = static_cast<Block*>(memory);
        block->next = free_;
        free_ = block;
        ++count_;
    }

private:
    struct Block {
        Block* next;
    };
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int keep = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr int keep = 0;
#else
    static constexpr int keep = 256;
#endif
#else
    static constexpr int keep = 256;
#endif
    static inline Block* free_ = nullptr;
    static inline int count_ = 0;
};
