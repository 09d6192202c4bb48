// What writers of a data folder left when they were killed in the middle of their work: their
// temporary files ("<file>.tmp-<pid>-XXXXXX" of a process id that no longer runs), and a
// recording that such a writer had moved into place but not yet listed (named by its
// unfinished list, absent from phrases.tsv). A writer's files while it runs are not leftovers.
#pragma once

#include <string>
#include <vector>

// The leftovers' file names in folder, sorted.
std::vector<std::string> FindSiteLeftovers(const std::string& folder);

// Removes the leftovers; call it with the folder locked (SiteLock.h). The names removed.
std::vector<std::string> RemoveSiteLeftovers(const std::string& folder);
