qt_add_library(brelvo_config_testing STATIC
  TestServer.h TestServer.cpp
  ErrorLog.h ErrorLog.cpp
  ConfigWindows.h ConfigWindows.cpp)
target_include_directories(brelvo_config_testing PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(brelvo_config_testing PUBLIC brelvo_config Qt6::Test)

brelvo_add_test(tst_Unit2 SOURCES tst_Unit2.cpp LIBS brelvo_config_testing)
brelvo_add_test(tst_Unit3 SOURCES tst_Unit3.cpp LIBS brelvo_config_testing)
brelvo_add_test(tst_Unit4 SOURCES tst_Unit4.cpp LIBS brelvo_config_testing)
