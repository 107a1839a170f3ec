/*
 * Hints huge pages for the 2 MiB-aligned inside of a buffer, rounding start up and end down;
 * buffers under 8 MiB are skipped.
 */
#include "profile/HugePageHint.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

void AdviseHugePages(char* data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    // Below a few huge pages the hint gains nothing.
    if (size < qsizetype(4 * HugePage))
        return;
    // E.g. data at 1 MiB, size 10 MiB: begin 2 MiB, end 10 MiB, so 8 MiB is advised.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) & ~(HugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

} // namespace platform
