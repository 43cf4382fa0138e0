# The fonts that the game draws with, where Debian's packages put them: Wine's
# Tahoma, regular and bold (fonts-wine), and IPAGothic for the Japanese
# (fonts-ipafont-gothic), which the Windows downloads carry. The web page
# carries all three, cut to the game's characters.
set(ZAVOLANT_JAPANESE_FONT /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
set(ZAVOLANT_FONTS /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf ${ZAVOLANT_JAPANESE_FONT})
