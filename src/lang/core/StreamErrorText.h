#pragma once
// Why a read of standard input or a write of standard output failed, in the programs' own
// words for the terminal (English, as the rest of their terminal texts), never the C library's
// text of the error number.

#include <cerrno>
#include <string>

namespace kestrova::lang {

inline std::string streamErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return "no space left on the device";
    case EDQUOT:
        return "the disk quota is used up";
    case EFBIG:
        return "the file has reached its size limit";
    case EBADF:
        return "it is closed";
    case EISDIR:
        return "it is a directory";
    case EPIPE:
        return "the reading end was closed";
    case EIO:
        return "input/output error";
    case EAGAIN:
        return "it is non-blocking and not ready";
    case EACCES:
    case EPERM:
        return "permission denied";
    default:
        return "error number " + std::to_string(error);
    }
}

} // namespace kestrova::lang
