// Keeping buffers out of forked children (Linux madvise).
#include "platform/ChildProcessMemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void KeepOutOfChildProcesses(const void* buffer, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_DONTFORK)
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(buffer);
    std::uintptr_t end = begin + bytes;
    // Inward: a page shared with other objects stays inheritable.
    begin = (begin + page - 1) / page * page;
    end = end / page * page;
    if (buffer != nullptr && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTFORK);
#else
    (void)buffer;
    (void)bytes;
#endif
}
