# The sanitizer build: the engine and storage libraries and their tests only,
# every one built with AddressSanitizer and UndefinedBehaviorSanitizer, any
# report fatal (LeakSanitizer included). Qt itself is not instrumented.
# Configure with -DBRELVO_SANITIZE=ON in a build directory of its own.
set(BRELVO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${BRELVO_SANITIZER_FLAGS})
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Coverage for the fuzz target, which links libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_link_options(${BRELVO_SANITIZER_FLAGS})
set(BRELVO_SANITIZER_ENV
  "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

add_subdirectory(src/platform)
# The window layer is not part of this build.
set_target_properties(brelvo_platform PROPERTIES EXCLUDE_FROM_ALL TRUE)
add_subdirectory(src/profile)
add_subdirectory(src/storage)
add_subdirectory(tests/profile)
add_subdirectory(tests/storage)

# libFuzzer comes with clang: the fuzz target and its corpus run as a test.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_subdirectory(tests/profile/fuzz)
endif()
