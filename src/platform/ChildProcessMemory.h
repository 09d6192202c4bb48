// Memory that child processes never need. Starting a child (nkf, lame) forks the program,
// which marks every written page of the parent copy-on-write: the parent's next write to each
// page then faults, even after the child has replaced itself with the tool. Large buffers
// that are rewritten after every fetch (the analysis maps) are kept out of children instead.
// Only advice: where the system has none, nothing changes.
#pragma once

#include <cstddef>

// The whole pages inside buffer[0 ... bytes-1] are not inherited by processes forked later.
// The child must not touch them before it starts its program (a forked tool never does).
void KeepOutOfChildProcesses(const void* buffer, std::size_t bytes);
