#pragma once

#include <QtGlobal>

namespace platform {

// Asks the kernel to back a large buffer that is about to be filled with
// huge pages where it offers them on request. Filling 100 MB of fresh memory
// page by page costs ten times the copy itself; with 2 MiB pages it costs
// little more. A hint only: nothing changes where it is not available.
void AdviseHugePages(char* data, qsizetype size);

} // namespace platform
