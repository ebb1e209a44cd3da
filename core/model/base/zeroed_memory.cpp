#include "core/model/base/zeroed_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace kes {
namespace {

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The mapping of bytes: the pages that hold them and a guard page on either side.
size_t MappedBytes(size_t bytes) {
  const size_t page = PageSize();
  return (bytes + page - 1) / page * page + 2 * page;
}

}  // namespace

void* MapZeroPages(size_t bytes) {
  const size_t page = PageSize();
  if (bytes > SIZE_MAX - 3 * page) throw std::bad_alloc();
  const size_t mapped = MappedBytes(bytes);
  // The whole mapping closed, then the pages between the guards opened. A page takes memory
  // once it is first written, as calloc's large blocks do.
  void* base = mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) throw std::bad_alloc();
  char* first = static_cast<char*>(base) + page;
  if (mprotect(first, mapped - 2 * page, PROT_READ | PROT_WRITE) != 0) {
    munmap(base, mapped);
    throw std::bad_alloc();
  }
  return first;
}

void UnmapZeroPages(void* p, size_t bytes) noexcept {
  if (p == nullptr) return;
  munmap(static_cast<char*>(p) - PageSize(), MappedBytes(bytes));
}

}  // namespace kes
