#!/bin/sh
# Fails when a program needs a platform library at run time: SDL, FreeType,
# libjpeg, fontconfig or X11 among the shared libraries that it names.
# usage: tools/check_no_platform_library.sh PROGRAM
set -eu
needed=$(objdump -p "$1" | grep NEEDED)
echo "$needed"
if echo "$needed" | grep -Ei 'sdl|freetype|jpeg|fontconfig|x11'; then
    echo "$1 needs a platform library (above)"
    exit 1
fi
