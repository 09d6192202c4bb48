// Advice to the system that the work memory's maps, which a run fills completely, be backed
// by large pages: one page fault per 2 MiB instead of one per 4 KiB. Only advice: where the
// system has no such pages, or on systems without madvise, nothing changes.
#pragma once

class CWorkMemory;

// Call after sizing and before the run writes the maps.
void AdviseLargePages(const CWorkMemory& work);
