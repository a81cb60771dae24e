# STUNTLINE_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (`make test-sanitize`). Undefined behaviour stops
# the program instead of printing and carrying on, so a test that hits it fails.
option(STUNTLINE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# A float converted to an integer it does not fit is undefined too, but not part
# of GCC's `undefined` group, so it is named on its own.
if(STUNTLINE_SANITIZE)
  set(STUNTLINE_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_compile_options(${STUNTLINE_SANITIZER_FLAGS})
  add_link_options(${STUNTLINE_SANITIZER_FLAGS})
  # Line tables are all a sanitizer report needs (file:line in every frame);
  # full debug info doubles the compile and link time of the CI's second build.
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
  set(CMAKE_C_FLAGS_DEBUG "-g1")
endif()
