#pragma once
// The first bytes of a file the user names (a photograph whose size a stitcher project needs),
// read without waiting on anything that is no regular file: a FIFO or a device is refused, not
// read.

#include <cstddef>
#include <optional>
#include <string>

namespace kestrova::platform {

// Up to `limit` bytes from the start of the regular file at `path`; none when it cannot be
// opened, is no regular file or a read fails.
std::optional<std::string> fileStart(const std::string& path, std::size_t limit);

} // namespace kestrova::platform
