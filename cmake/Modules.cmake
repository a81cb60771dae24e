# Contributors: read CONTRIBUTING.md (house rules) before changing anything.
# One static library per engine module or game subsystem, built from every .cpp in
# its folder. Includes are rooted at the repository ("engine/core/Scene.h").
# GCC 12 reports false -Wrestrict positives inside libstdc++ string code at -O2.
set(STUNTLINE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wno-restrict)
if(STUNTLINE_WERROR)
  list(APPEND STUNTLINE_WARNINGS -Werror)
endif()

function(stuntline_module target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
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
