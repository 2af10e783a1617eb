#include "cli/StandardStreams.h"

#include <cerrno>

#include <unistd.h>

namespace kestrova::cli {

InputBuffer::InputBuffer(int fd) : m_fd(fd) {
    setg(m_buffer, m_buffer, m_buffer);
}

InputBuffer::int_type InputBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_error != 0)
        return traits_type::eof();
    if (m_beforeRead)
        m_beforeRead();
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer, sizeof m_buffer);
        if (got > 0) {
            setg(m_buffer, m_buffer, m_buffer + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0)
            return traits_type::eof();
        if (errno != EINTR) {
            m_error = errno;
            return traits_type::eof();
        }
    }
}

OutputBuffer::OutputBuffer(int fd) : m_fd(fd) {
    setp(m_buffer, m_buffer + sizeof m_buffer);
}

bool OutputBuffer::writeBuffered() {
    const char* next = pbase();
    const char* const end = pptr();
    while (m_error == 0 && next < end) {
        const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(end - next));
        if (written > 0)
            next += written;
        else if (written == 0)
            m_error = EIO; // a write that takes nothing would never end
        else if (errno != EINTR)
            m_error = errno;
    }
    // Once a write failed, the rest is dropped: a later part without the lost one would be
    // taken for the whole.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_error == 0;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    if (!writeBuffered())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputBuffer::sync() {
    return writeBuffered() ? 0 : -1;
}

bool OutputBuffer::finish() {
    writeBuffered();
    // A descriptor closed before the start (EBADF) has shown its error at the first write, if
    // there was one; with nothing written, nothing was lost.
    if (m_fd >= 0 && ::close(m_fd) != 0 && m_error == 0 && errno != EINTR && errno != EBADF)
        m_error = errno;
    m_fd = -1;
    return m_error == 0;
}

} // namespace kestrova::cli
