# The browser build's libraries (configured with emcmake, as make web does).
# SDL2, Bullet, FreeType, SQLite and fmt were built from their Debian sources by
# scripts/web-deps.sh, which wrote STUNTLINE_WEB_DEPS_FILE; the header-only
# libraries are the system's, seen through a folder of their own so that no
# other system header reaches the compiler. The targets have the names the
# desktop build's pkg-config and find_package give, so nothing else changes.
if(NOT STUNTLINE_WEB_DEPS_FILE OR NOT EXISTS "${STUNTLINE_WEB_DEPS_FILE}")
  message(FATAL_ERROR "The browser build needs -DSTUNTLINE_WEB_DEPS_FILE=<cache>/web-deps.cmake, "
                      "written by scripts/web-deps.sh (make web runs it)")
endif()
include("${STUNTLINE_WEB_DEPS_FILE}")

# Threads need shared memory in every object (web-deps.sh builds the libraries
# the same way), and the game catches C++ exceptions.
# (cmake/web-include gives the coroutines std names; clang warns of the old ones.)
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-include")

function(stuntline_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
  endif()
  if(arg_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
  endif()
  if(arg_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
  endif()
  if(arg_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
  endif()
endfunction()

stuntline_web_library(Threads::Threads)
stuntline_web_library(PkgConfig::SDL2 INCLUDES "${STUNTLINE_WEB_SDL2}/include/SDL2"
                      LIBS "${STUNTLINE_WEB_SDL2}/lib/libSDL2.a")
stuntline_web_library(PkgConfig::BULLET INCLUDES "${STUNTLINE_WEB_BULLET}/include/bullet"
                      LIBS "${STUNTLINE_WEB_BULLET}/lib/libBulletDynamics.a;${STUNTLINE_WEB_BULLET}/lib/libBulletCollision.a;${STUNTLINE_WEB_BULLET}/lib/libLinearMath.a")
stuntline_web_library(PkgConfig::FREETYPE INCLUDES "${STUNTLINE_WEB_FREETYPE}/include/freetype2"
                      LIBS "${STUNTLINE_WEB_FREETYPE}/lib/libfreetype.a")
stuntline_web_library(PkgConfig::SQLITE3 INCLUDES "${STUNTLINE_WEB_SQLITE3}/include"
                      LIBS "${STUNTLINE_WEB_SQLITE3}/lib/libsqlite3.a")
# OpenAL is emscripten's own, over Web Audio; GL is WebGL 2 through
# emscripten's GLES 3 headers; a browser has no Fontconfig (the font is packed).
stuntline_web_library(PkgConfig::OPENAL OPTIONS "-lopenal")
stuntline_web_library(PkgConfig::EPOXY OPTIONS "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
stuntline_web_library(PkgConfig::FONTCONFIG)
stuntline_web_library(PkgConfig::TOMLPP INCLUDES "${STUNTLINE_WEB_HEADERS}" DEFINES "TOML_HEADER_ONLY=1")
stuntline_web_library(glm::glm INCLUDES "${STUNTLINE_WEB_HEADERS}")
stuntline_web_library(fmt::fmt INCLUDES "${STUNTLINE_WEB_FMT}/include" LIBS "${STUNTLINE_WEB_FMT}/lib/libfmt.a")
stuntline_web_library(spdlog::spdlog INCLUDES "${STUNTLINE_WEB_HEADERS};${STUNTLINE_WEB_FMT}/include"
                      DEFINES "SPDLOG_HEADER_ONLY=1;SPDLOG_FMT_EXTERNAL=1")
stuntline_web_library(CLI11::CLI11 INCLUDES "${STUNTLINE_WEB_HEADERS}")
set(STB_INCLUDE_DIR "${STUNTLINE_WEB_HEADERS}")
