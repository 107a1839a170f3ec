brelvo_add_test(tst_Shell SOURCES tst_Shell.cpp EmptyServer.h EmptyServer.cpp LIBS brelvo_shell)
# The test reaches the windows' controls through their generated forms.
set_target_properties(tst_Shell PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)

brelvo_add_test(tst_Accessibility SOURCES tst_Accessibility.cpp EmptyServer.h EmptyServer.cpp
  LIBS brelvo_shell)

# Runs the built executable without a display.
brelvo_add_test(tst_DisplayCheck SOURCES tst_DisplayCheck.cpp LIBS brelvo_shell)
target_compile_definitions(tst_DisplayCheck PRIVATE BRELVO_EXECUTABLE="$<TARGET_FILE:Brelvo_Control>")
add_dependencies(tst_DisplayCheck Brelvo_Control)
