#pragma once
// Standard input and output of kestrova-calc on their descriptors, without the C library's
// streams, so that every failure is seen: a read error is not taken for the end of the input
// (a directory given as input, a closed input), and a failed or short write is not lost in a
// buffer that is flushed after main returns.

#include <cstddef>
#include <functional>
#include <streambuf>

namespace kestrova::cli {

// The longest input line taken, without its line end. A longer one is refused as soon as this
// much of it has been read, so that memory stays bounded whatever the input holds.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// Reads a descriptor through a buffer of its own. A read error ends the input like its end
// does, and error() keeps the errno value for the caller to report.
class InputBuffer : public std::streambuf {
public:
    explicit InputBuffer(int fd);
    // Runs before each read that may block: the output meant for a person at a terminal is
    // shown before the program waits for the next line.
    void beforeEachRead(std::function<void()> action) { m_beforeRead = std::move(action); }
    int error() const { return m_error; }

protected:
    int_type underflow() override;

private:
    int m_fd;
    int m_error = 0;
    std::function<void()> m_beforeRead;
    char m_buffer[64 * 1024];
};

// Writes a descriptor one full buffer at a time. After the first failed write nothing more is
// written; error() keeps the errno value (ENOSPC for a full disk, EBADF for a closed output).
class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(int fd);
    // Writes what is buffered and closes the descriptor, which reports errors that some file
    // systems keep until then; false when any write or the close failed.
    bool finish();
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeBuffered();

    int m_fd;
    int m_error = 0;
    char m_buffer[64 * 1024];
};

} // namespace kestrova::cli
