# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). The
# target's libraries are Debian's arm64 packages installed beside the native ones
# (multiarch, /usr/lib/aarch64-linux-gnu); the programs run under qemu-aarch64 with the
# cross C library as their root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
