/*
 * Reads at most `limit` bytes from the start of a path. The open never blocks, and bytes are read
 * only when fstat shows a regular file; anything else, or a failed open or read, gives no value.
 */
#include "platform/system/FileStart.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {

std::optional<std::string> fileStart(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::string read(limit, '\0');
        std::size_t got = 0;
        bool failed = false;
        // Loops because read may return fewer bytes than asked. End of file stops early, and the
        // buffer is cut to what arrived.
        while (got < limit) {
            const ssize_t n = ::read(fd, read.data() + got, limit - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (!failed) {
            read.resize(got);
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace kestrova::platform
