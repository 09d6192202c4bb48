// Memory that child processes never need. Starting a child (nkf, lame) forks the program,
// which marks every written page of the parent copy-on-write: the parent's next write to each
// page then faults, even after the child has replaced itself with the tool. Large buffers
// that are rewritten after every fetch (the analysis maps) are kept out of children instead.
// Only advice: where the system has none, nothing changes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The whole pages inside buffer[0 ... bytes-1] are not inherited by processes forked later.
// The child must not touch them before it starts its program (a forked tool never does).
void KeepOutOfChildProcesses(const void* buffer, std::size_t bytes);
// Undoes KeepOutOfChildProcesses for the same buffer: its pages are inherited again.
void LetChildProcessesInherit(const void* buffer, std::size_t bytes);

// Buffers kept out of children until Release (or the end of this object), which must come
// before they are freed: a freed page goes back to the heap, where it may come to hold
// objects that a child does touch before it starts its program (its arguments).
class ChildProcessExclusion {
public:
    ChildProcessExclusion() = default;
    ChildProcessExclusion(const ChildProcessExclusion&) = delete;
    ChildProcessExclusion& operator=(const ChildProcessExclusion&) = delete;
    ~ChildProcessExclusion() { Release(); }

    void Add(const void* buffer, std::size_t bytes);
    void Release();

private:
    std::vector<std::pair<const void*, std::size_t>> m_buffers;
};
