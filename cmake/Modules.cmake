# Contributors: read CONTRIBUTING.md (house rules) before changing anything.
# One static library per engine module or game subsystem, built from every .cpp in
# its folder. Includes are written from the repository ("engine/core/Scene.h").
# GCC 12 reports false -Wrestrict positives inside libstdc++ string code at -O2
# (clang, which builds the fuzz targets, has no such warning to turn off).
set(STUNTLINE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND STUNTLINE_WARNINGS -Wno-restrict)
endif()
if(STUNTLINE_WERROR)
  list(APPEND STUNTLINE_WARNINGS -Werror)
endif()

# Each layer (engine, game, app) has an include root of its own that holds only
# that layer's folder, so "engine/core/Log.h" resolves everywhere but an engine
# file that includes "game/..." or "app/..." does not compile, nor a game file
# that includes "app/...". A module sees its own layer's root and, through what
# it links, the roots of the layers below.
function(stuntline_layer_root layer out)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${layer}")
  if(NOT EXISTS "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

function(stuntline_module target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  file(RELATIVE_PATH layer_path "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" layer "${layer_path}")
  stuntline_layer_root(${layer} root)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  endif()
  if(sources)
    target_compile_options(${target} PRIVATE ${STUNTLINE_WARNINGS})
  endif()
endfunction()

# Links a module's dependencies with the right keyword for static or header-only modules.
function(stuntline_link target visibility)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} ${visibility} ${ARGN})
  endif()
endfunction()

function(stuntline_includes target visibility)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${ARGN})
  else()
    target_include_directories(${target} ${visibility} ${ARGN})
  endif()
endfunction()

# A test executable from every .cpp in a folder of tests/, registered with ctest.
function(stuntline_test_folder name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${STUNTLINE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} stuntline_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
