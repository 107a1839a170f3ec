qt_add_library(brelvo_config STATIC
  ConfigField.h ConfigField.cpp
  ConfigValues.h ConfigValues.cpp
  Unit2.h Unit2.cpp Unit2.ui
  Unit3.h Unit3.cpp Unit3.ui
  Unit4.h Unit4.cpp Unit4.ui)
# Handlers are wired by explicit code, never by slot names.
set_target_properties(brelvo_config PROPERTIES AUTOUIC ON AUTOUIC_OPTIONS "-a")
target_include_directories(brelvo_config PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brelvo_config PUBLIC brelvo_platform brelvo_controls brelvo_storage)
