# Storage benchmark: run build/.../bench/bench_profile [accounts ...]
qt_add_executable(bench_profile ProfileBench.cpp)
target_link_libraries(bench_profile PRIVATE brelvo_storage)
target_compile_definitions(bench_profile PRIVATE BENCH_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
