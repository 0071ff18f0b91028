// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bytes of a whole file held in memory. A read fills them at once, so
// the storage is not zeroed first: a vector that grows, by its size or by
// resize(n), leaves the new bytes unset; resize(n, 0) and assign fill them.
// Its copy constructor goes byte by byte; a large copy is a sized vector
// and one std::copy.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace fileaccess {

// Default-initialises where std::allocator value-initialises.
template <typename T> class UnsetAllocator : public std::allocator<T> {
public:
    template <typename U> struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <typename U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <typename U> void construct(U* at) noexcept(noexcept(::new (static_cast<void*>(at)) U))
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Arguments> void construct(U* at, Arguments&&... arguments)
    {
        std::construct_at(at, std::forward<Arguments>(arguments)...);
    }
};

using Bytes = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

} // namespace fileaccess
