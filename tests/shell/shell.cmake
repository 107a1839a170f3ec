brelvo_add_test(tst_Shell SOURCES tst_Shell.cpp EmptyServer.h EmptyServer.cpp LIBS brelvo_shell)
# The test reaches the windows' controls through their generated forms.
set_target_properties(tst_Shell PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)

brelvo_add_test(tst_Accessibility SOURCES tst_Accessibility.cpp EmptyServer.h EmptyServer.cpp
  LIBS brelvo_shell)

# Runs the built executable without a display.
brelvo_add_test(tst_DisplayCheck SOURCES tst_DisplayCheck.cpp LIBS brelvo_shell)
target_compile_definitions(tst_DisplayCheck PRIVATE BRELVO_EXECUTABLE="$<TARGET_FILE:Brelvo_Control>")
add_dependencies(tst_DisplayCheck Brelvo_Control)

# The tool on a 1920 x 1080 screen at 100 %, 125 %, 150 % and 200 %.
brelvo_add_test(tst_ScaledScreen SOURCES tst_ScaledScreen.cpp LIBS brelvo_shell)
set(screen_1920x1080 "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screen-1920x1080.json")
foreach(scale 1 1.25 1.5 2)
  set(test_name tst_ScaledScreen)
  if(NOT scale STREQUAL "1")
    set(test_name tst_ScaledScreen_x${scale})
    add_test(NAME ${test_name} COMMAND tst_ScaledScreen)
  endif()
  set_tests_properties(${test_name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${screen_1920x1080};QT_SCALE_FACTOR=${scale}"
    TIMEOUT 300)
endforeach()
