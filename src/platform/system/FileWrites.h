#pragma once
// What the two writers of files the user keeps share (the settings file, SettingsFile.h, and a
// saved plan, SaveFile.h): descriptors closed on every path, whole writes, a new file made
// beside the old one and given its name only when complete, and the file-size limit's signal.

#include <string>
#include <string_view>
#include <utility>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kestrova::platform {

// Closes a descriptor when the scope ends, for the error paths.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }
    // Closes now and reports whether the close went well: on some file systems a full disk
    // shows only here.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool sameFile(const struct stat& a, const struct stat& b);

// "/proc/self/fd/<fd>", which names the open file itself rather than a path to it.
std::string procSelfFd(int fd);

// Writes all of bytes at offset; false with errno set when a write fails.
bool writeAll(int fd, std::string_view bytes, off_t offset);

// A new file in a directory, either without a name (O_TMPFILE, so that a crash leaves nothing
// behind) or, on a file system without that, under a random name ".<target>.tmp-...". It is
// removed again unless published.
class TemporaryFile {
public:
    TemporaryFile(int dir, std::string_view target, mode_t mode);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int fd() const { return m_fd.get(); }
    // Why the file could not be created (errno), 0 when it was.
    int error() const { return m_error; }

    // Gives the file the target's name: next to an existing file (replace) or only where no
    // entry of that name exists, a dangling link included (create).
    bool publish(bool replace);

private:
    bool linkUnnamed(const std::string& name);

    int m_dir;
    std::string m_target;
    FileDescriptor m_fd;
    int m_error = 0;
    std::string m_name; // empty while the file has no name
};

// Makes a rename or link in dir durable. Some file systems cannot sync a directory; the new
// content is in place by now either way, so a failure here is no write error.
void syncDirectory(int dir);

// A file-size limit (ulimit -f) sends SIGXFSZ to a write beyond it, which ends the program by
// default. While a file is written the signal is held back in this thread, so the write fails
// with EFBIG instead and is reported; the signal it raised is taken away before the thread's
// mask is restored. (The program ignores the signal from its start on, ignoreFileSizeSignal();
// this keeps a writer safe in a process that does not.)
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
    ~FileSizeSignalHeld();

private:
    sigset_t m_signal{};
    sigset_t m_previous{};
    bool m_held = false;
};

// Ignores SIGXFSZ for the whole process, so that every write beyond a file-size limit (Qt's
// own, a file dialog storing its state, included) fails with EFBIG instead of ending the
// program. Called first thing in main(); the ignored disposition is inherited by programs it
// starts, as the shell's would be.
void ignoreFileSizeSignal();

} // namespace kestrova::platform
