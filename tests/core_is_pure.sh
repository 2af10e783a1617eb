#!/bin/bash
# The pure core links nothing but the C++ standard library: no symbol of its archive may come
# from Qt, ALSA, libjpeg, threads or the file system. Usage: core_is_pure.sh NM ARCHIVE
set -euo pipefail
nm_tool=$1
archive=$2

undefined=$("$nm_tool" -u "$archive" | awk 'NF >= 2 { print $2 }' | sort -u)
# Mangled and plain names of what the core must not use.
forbidden='^(_ZN[0-9]*Q|_ZNK[0-9]*Q|_Z[0-9]+Q|Q[A-Z]|q[A-Z]|snd_|jpeg_|pthread_|_ZNSt[0-9]*thread'\
'|_ZNSt[0-9_a-z]*filesystem|_ZNSt[0-9]*basic_[io]?fstream|_ZNSt[0-9]*basic_filebuf'\
'|(open|open64|openat|openat64|fopen|fopen64|creat|close|read|write|pread|pwrite|stat|stat64|fstat'\
'|fstat64|lstat|fstatat|rename|renameat|unlink|unlinkat|mkdir|rmdir|getcwd|readlink|opendir'\
'|readdir|fsync|fdatasync|ftruncate|dlopen|system|popen|fork|execv|execve)$)'
offending=$(grep -E "$forbidden" <<<"$undefined" || true)
if [[ -n $offending ]]; then
    echo "kestrova_core uses what belongs in kestrova_system or kestrova_ui:" >&2
    echo "$offending" >&2
    exit 1
fi
echo "kestrova_core: $(wc -l <<<"$undefined") undefined symbols, none outside the standard library"
