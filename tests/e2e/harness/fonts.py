"""The Japanese face that the Windows downloads carry, where Debian's fonts-ipafont-gothic puts it (the build
names it in cmake/Fonts.cmake)."""

JAPANESE_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
