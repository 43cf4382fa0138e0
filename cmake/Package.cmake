# The Debian package (`make package`): build/zavolant_<version>_<arch>.deb,
# made by CPack from the install rules of cmake/Install.cmake.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ZAVOLANT_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ZAVOLANT_DEB ${PROJECT_BINARY_DIR}/zavolant_${PROJECT_VERSION}_${ZAVOLANT_DEB_ARCH}.deb)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zavolant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZAVOLANT_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: press bread to speed a flying robot to Paris")
set(CPACK_PACKAGE_DESCRIPTION "\
A small robot flies west from Tokyo to Paris, where a woman waits with
French bread. Loaves drift across the window: every loaf pressed with the
mouse raises the robot's speed, and the speed becomes distance. After a
twenty-second run a picture shows how far the robot got. The best distance
and the best speed are kept for each player.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZAVOLANT_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text's faces: fontconfig finds them at run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_GENERATE_MD5SUMS ON)

include(CPack)
