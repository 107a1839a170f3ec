enable_testing()

# brelvo_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest binary per tested class, run headless by CTest.
function(brelvo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  # Window designs are compiled as the application compiles them: handlers
  # wired by explicit code, never by slot names.
  set_target_properties(${name} PROPERTIES AUTOUIC ON AUTOUIC_OPTIONS "-a")
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIXTURES_DIR=${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    TIMEOUT 300)
  if(BRELVO_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${BRELVO_SANITIZER_ENV})
  endif()
endfunction()
