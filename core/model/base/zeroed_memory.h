// Large zero-filled memory that costs nothing until it is used: calloc takes big blocks
// straight from the system as fresh zero pages, so nothing writes them first and a page is
// only mapped once it is touched. Program-wide tables of megabytes live in it, so that a
// program that links them but never uses them does not fault them in at start.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kes {

// A standard allocator over calloc whose value-initialisation writes nothing: the objects
// already stand there as zero bytes. Only for types whose value-initialised state is all
// zero bytes.
template <class T>
struct TZeroedAllocator {
  static_assert(std::is_trivial_v<T>);
  using value_type = T;

  TZeroedAllocator() = default;
  template <class U>
  TZeroedAllocator(const TZeroedAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) noexcept { std::free(p); }

  // Value-initialisation (resize, the size constructor): the zero bytes are the value.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const TZeroedAllocator&, const TZeroedAllocator&) { return true; }
};

struct TFreeDeleter {
  void operator()(void* p) const noexcept { std::free(p); }
};

template <class T>
using TZeroedPtr = std::unique_ptr<T, TFreeDeleter>;

// One object of an aggregate of arrays of numbers, all zero bytes, as value-initialisation
// would leave it; calloc's memory holds it without a constructor run.
template <class T>
TZeroedPtr<T> MakeZeroed() {
  static_assert(std::is_aggregate_v<T> && std::is_trivially_destructible_v<T>);
  void* p = std::calloc(1, sizeof(T));
  if (!p) throw std::bad_alloc();
  return TZeroedPtr<T>(static_cast<T*>(p));
}

}  // namespace kes
