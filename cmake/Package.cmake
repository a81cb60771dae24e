# `make package`: a Debian package of what cmake/Install.cmake and packaging/
# install, under /usr. The libraries the program links are found by
# dpkg-shlibdeps; those it opens itself with dlopen (SDL2 for the window and
# input, OpenAL Soft for sound, FreeType and Fontconfig for text) and the GL
# libraries libepoxy and SDL open are invisible to it and named here, with the
# font the interface asks Fontconfig for.
set(STUNTLINE_PACKAGE_MAINTAINER "The Stuntline developers <stuntline@example.com>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stuntline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-on physics motorbike stunt game")
set(CPACK_PACKAGE_CONTACT "${STUNTLINE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${STUNTLINE_LINK_STORE_PAGE}")
set(CPACK_PACKAGE_DESCRIPTION "Ride a simulated motorbike with a rag-doll rider over twenty courses through
a sunny canyon and an industrial yard at dusk. Flips pay coins, each course
hides thirty more, and coins buy bikes, colours, helmets and outfits in the
garage. Plays with the keyboard, a gamepad or on-screen buttons.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.14), libopenal1, libfreetype6, libfontconfig1, fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
