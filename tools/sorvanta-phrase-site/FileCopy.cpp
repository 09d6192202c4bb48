/*
 * Copies one file into another through raw descriptors in 64 KiB chunks.
 */
#include "FileCopy.h"

#include <fcntl.h>
#include <unistd.h>

bool CopyFileInto(const std::string& from, const std::string& to, size_t maxBytes) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int out = open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool copied = in >= 0 && out >= 0;
    char buffer[65536];
    size_t total = 0;
    for (ssize_t n; copied && (n = read(in, buffer, sizeof buffer)) != 0;) {
        // The total is checked after each read, so copying stops at the first read past maxBytes,
        // leaving to partly written; a short write resumes from its unwritten bytes.
        copied = n > 0 && (total += static_cast<size_t>(n)) <= maxBytes;
        for (ssize_t written = 0, w = 0; copied && written < n; written += w)
            copied = (w = write(out, buffer + written, static_cast<size_t>(n - written))) > 0;
    }
    if (out >= 0 && close(out) != 0)
        copied = false;
    if (in >= 0)
        close(in);
    return copied;
}
