brelvo_add_test(tst_ProfileRead SOURCES tst_ProfileRead.cpp LIBS brelvo_core)
brelvo_add_test(tst_ProfileWrite SOURCES tst_ProfileWrite.cpp LIBS brelvo_core)

# A writer that a test kills at random points of its writes.
qt_add_executable(profile_crash_writer ProfileCrashWriter.cpp)
target_link_libraries(profile_crash_writer PRIVATE brelvo_core)
brelvo_add_test(tst_ProfileCrash SOURCES tst_ProfileCrash.cpp LIBS brelvo_core)
target_compile_definitions(tst_ProfileCrash PRIVATE CRASH_WRITER="$<TARGET_FILE:profile_crash_writer>")
add_dependencies(tst_ProfileCrash profile_crash_writer)
