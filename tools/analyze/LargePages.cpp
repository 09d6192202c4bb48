// Large-page advice for the maps (Linux madvise).
#include "LargePages.h"

#include <cstdint>

#include "core/analysis/CWorkMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// The whole pages inside the buffer only: advice must not reach memory of other objects.
void advise(const double* buffer, long long count) {
    const std::uintptr_t kPage = 4096;
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(buffer);
    std::uintptr_t end = begin + static_cast<std::uintptr_t>(count) * sizeof(double);
    begin = (begin + kPage - 1) & ~(kPage - 1);
    end &= ~(kPage - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}
#else
void advise(const double*, long long) {}
#endif

} // namespace

void AdviseLargePages(const CWorkMemory& work) {
    long long mapSize = static_cast<long long>(work.m_ssftSize) * work.m_repeatTimes / 2;
    for (const double* map :
         {work.m_winPowerMap, work.m_widePowerMap, work.m_winDbMap, work.m_wideDbMap}) {
        if (map != nullptr) {
            advise(map, mapSize);
        }
    }
}
