#pragma once

namespace quorelle::platform {

/// Keeps the C library from giving every new thread a heap of its own. Each sound and video
/// player starts a handful of decoder threads per file, and with a heap per thread the memory
/// they freed stays spread over dozens of heaps the system never gets back: a Viewer paging
/// between two videos grew by a megabyte a page. Called first thing in main(), before any
/// thread starts.
void keepThreadHeapsFew();

} // namespace quorelle::platform
