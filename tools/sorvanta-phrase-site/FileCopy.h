// Copying a file's bytes into another, existing file, with a size limit. Reentrant.
#pragma once

#include <cstddef>
#include <string>

// Copies from into to (truncated first); false when either cannot be opened, on a read or
// write error, or when from holds more than maxBytes. from may be a named pipe: opening it
// does not wait for a writer.
bool CopyFileInto(const std::string& from, const std::string& to, size_t maxBytes);
