qt_add_library(brelvo_accounts STATIC Unit5.h Unit5.cpp Unit5.ui)
# Handlers are wired by explicit code, never by slot names.
set_target_properties(brelvo_accounts PROPERTIES AUTOUIC ON AUTOUIC_OPTIONS "-a")
target_include_directories(brelvo_accounts PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brelvo_accounts PUBLIC brelvo_platform brelvo_controls PRIVATE brelvo_storage)
