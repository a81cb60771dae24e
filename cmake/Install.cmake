# What `cmake --install` (make install) puts under the prefix; the layout is
# cmake/InstallLayout.cmake's. The game reads nothing else at run time: its
# sounds and art are made in code and its font comes from the system.
install(TARGETS stuntline RUNTIME DESTINATION ${STUNTLINE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/levels/ DESTINATION ${STUNTLINE_INSTALL_DATADIR}/levels
        FILES_MATCHING PATTERN "*.toml")
