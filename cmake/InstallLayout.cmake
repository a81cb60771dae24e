# Where `cmake --install` (make install, the package) puts the game, under the
# prefix: the binary in games/, what it reads at run time in
# share/games/stuntline. Both stay relative to the prefix, so an installed tree
# can be moved (an unpacked package, another --prefix) and the binary still
# finds its data at the same relative path from itself.
include(GNUInstallDirs)
# Everything installed is one component, so a test can install it by name and
# leave make install's build/install_manifest.txt (what make uninstall reads)
# alone: a component's install writes install_manifest_stuntline.txt instead.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME stuntline)
set(STUNTLINE_INSTALL_BINDIR "games" CACHE STRING "Folder of the installed binary, relative to the prefix")
set(STUNTLINE_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/stuntline" CACHE STRING
    "Folder of the installed game data (levels/), relative to the prefix")
foreach(dir STUNTLINE_INSTALL_BINDIR STUNTLINE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, got '${${dir}}'")
  endif()
endforeach()
file(RELATIVE_PATH STUNTLINE_DATA_FROM_BINARY "/prefix/${STUNTLINE_INSTALL_BINDIR}" "/prefix/${STUNTLINE_INSTALL_DATADIR}")

configure_file(${PROJECT_SOURCE_DIR}/cmake/InstallLayout.h.in ${PROJECT_BINARY_DIR}/generated/InstallLayout.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in ${PROJECT_BINARY_DIR}/generated/Version.h @ONLY)
