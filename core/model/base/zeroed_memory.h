// Large zero-filled memory that costs nothing until it is used: calloc takes big blocks
// straight from the system as fresh zero pages, so nothing writes them first and a page is
// only mapped once it is touched. Program-wide tables of megabytes live in it, so that a
// program that links them but never uses them does not fault them in at start.
//
// Vectors of hundreds of megabytes (the work list's aspect blocks) take their pages from the
// system themselves (MapZeroPages): the same fresh zero pages as calloc's in a plain build,
// while AddressSanitizer's heap would write the shadow of every such allocation when it is
// made and again when it is freed (some 30 MB each time), whether or not a page is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kes {

// bytes of fresh zero pages from the system (an anonymous mapping), between two pages that
// cannot be read or written, so that a read or write just past either end stops the program
// in every build (a sanitizer build as its heap's red zones would). std::bad_alloc when the
// system has no room. Give it back with UnmapZeroPages and the same size. The sanitizers'
// leak check looks for no pointers in these pages: for numbers and records of them only.
void* MapZeroPages(size_t bytes);
void UnmapZeroPages(void* p, size_t bytes) noexcept;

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

// A standard allocator over MapZeroPages for vectors of large records whose value-initialised
// state is all zero bytes (numbers, arrays of them, records of those with zero defaults):
// value-initialisation writes nothing where the memory is still as the system gave it, so a
// vector of many records costs nothing until each is used. Memory that held an element
// before (a vector that shrank and grows again within its capacity) is value-initialised
// as usual. The allocator travels with its vector's memory (moves and swaps carry it along).
template <class T>
class TFreshZeroAllocator {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  TFreshZeroAllocator() = default;
  template <class U>
  TFreshZeroAllocator(const TFreshZeroAllocator<U>&) noexcept {}
  // A copy serves a new vector: no memory of its own yet.
  TFreshZeroAllocator(const TFreshZeroAllocator&) noexcept {}
  TFreshZeroAllocator& operator=(const TFreshZeroAllocator&) noexcept { return *this; }
  TFreshZeroAllocator(TFreshZeroAllocator&& other) noexcept
      : base_(std::exchange(other.base_, nullptr)),
        end_(std::exchange(other.end_, nullptr)),
        used_(std::exchange(other.used_, nullptr)) {}
  TFreshZeroAllocator& operator=(TFreshZeroAllocator&& other) noexcept {
    base_ = std::exchange(other.base_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    used_ = std::exchange(other.used_, nullptr);
    return *this;
  }
  friend void swap(TFreshZeroAllocator& a, TFreshZeroAllocator& b) noexcept {
    std::swap(a.base_, b.base_);
    std::swap(a.end_, b.end_);
    std::swap(a.used_, b.used_);
  }

  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* p = MapZeroPages(n * sizeof(T));
    // The newest allocation is the vector's memory from now on (a growing vector moves its
    // elements there before it frees the old one).
    base_ = used_ = static_cast<T*>(p);
    end_ = base_ + n;
    return base_;
  }
  void deallocate(T* p, size_t n) noexcept {
    if (p == base_) base_ = end_ = used_ = nullptr;
    UnmapZeroPages(p, n * sizeof(T));
  }

  // Value-initialisation: nothing to write on memory no element has used yet.
  template <class U>
  void construct(U* p) {
    if (!Fresh(p)) ::new (static_cast<void*>(p)) U();
    Use(p);
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    Use(p);
  }

  bool operator==(const TFreshZeroAllocator& other) const noexcept { return base_ == other.base_; }

 private:
  template <class U>
  bool Fresh(U* p) const noexcept {
    const T* t = reinterpret_cast<const T*>(p);
    return base_ != nullptr && t >= used_ && t < end_;
  }
  template <class U>
  void Use(U* p) noexcept {
    const T* t = reinterpret_cast<const T*>(p);
    if (base_ != nullptr && t >= used_ && t < end_) used_ = const_cast<T*>(t) + 1;
  }

  T* base_ = nullptr;  // the memory of the newest allocation
  T* end_ = nullptr;
  T* used_ = nullptr;  // below it, elements have stood; from it on, the fresh zero bytes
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
