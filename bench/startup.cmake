# Start-up benchmark: time from process start to the main window shown, and
# peak memory, against two baselines: a bare Qt program that shows one empty
# window, and the text floor, one label and one edit in the tool's fonts.
# Run: build/<dir>/bench/brelvo_startup_bench [rounds]
qt_add_executable(brelvo_startup_probe StartupProbe.cpp ShownProbe.h ShownProbe.cpp)
target_link_libraries(brelvo_startup_probe PRIVATE brelvo_shell)
target_include_directories(brelvo_startup_probe PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

qt_add_executable(brelvo_bare_probe BareProbe.cpp ShownProbe.h ShownProbe.cpp)
target_link_libraries(brelvo_bare_probe PRIVATE Qt6::Widgets)
target_include_directories(brelvo_bare_probe PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

qt_add_executable(brelvo_text_floor_probe TextFloorProbe.cpp ShownProbe.h ShownProbe.cpp)
target_link_libraries(brelvo_text_floor_probe PRIVATE brelvo_platform)
target_include_directories(brelvo_text_floor_probe PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

add_executable(brelvo_startup_bench StartupBench.cpp)
target_compile_definitions(brelvo_startup_bench PRIVATE
  BRELVO_SAMPLE_SERVER="${PROJECT_SOURCE_DIR}/examples/server")
add_dependencies(brelvo_startup_bench brelvo_startup_probe brelvo_bare_probe
  brelvo_text_floor_probe)
