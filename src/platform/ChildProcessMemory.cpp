// Keeping buffers out of forked children (Linux madvise).
#include "platform/ChildProcessMemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The advice for the whole pages inside the buffer: inward, so that a page shared with
// other objects keeps being inherited.
void adviseWholePages(const void* buffer, std::size_t bytes, int advice) {
#if defined(__linux__)
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(buffer);
    std::uintptr_t end = begin + bytes;
    begin = (begin + page - 1) / page * page;
    end = end / page * page;
    if (buffer != nullptr && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
#else
    (void)buffer;
    (void)bytes;
    (void)advice;
#endif
}

} // namespace

void KeepOutOfChildProcesses(const void* buffer, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_DONTFORK)
    adviseWholePages(buffer, bytes, MADV_DONTFORK);
#else
    (void)buffer;
    (void)bytes;
#endif
}

void LetChildProcessesInherit(const void* buffer, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_DOFORK)
    adviseWholePages(buffer, bytes, MADV_DOFORK);
#else
    (void)buffer;
    (void)bytes;
#endif
}

void ChildProcessExclusion::Add(const void* buffer, std::size_t bytes) {
    KeepOutOfChildProcesses(buffer, bytes);
    m_buffers.emplace_back(buffer, bytes);
}

void ChildProcessExclusion::Release() {
    for (const auto& [buffer, bytes] : m_buffers)
        LetChildProcessesInherit(buffer, bytes);
    m_buffers.clear();
}
