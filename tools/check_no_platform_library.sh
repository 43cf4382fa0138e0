#!/bin/sh
# Fails when a program needs a platform library at run time: one whose name
# matches LIBRARIES (an extended pattern, cmake/NoPlatformLibraries.cmake's
# list) among the shared libraries that it names.
# usage: tools/check_no_platform_library.sh PROGRAM LIBRARIES
set -eu
needed=$(objdump -p "$1" | grep NEEDED)
echo "$needed"
if echo "$needed" | grep -Ei "$2"; then
    echo "$1 needs a platform library (above)"
    exit 1
fi
