brelvo_add_test(tst_Shell SOURCES tst_Shell.cpp LIBS brelvo_shell)
# The test reaches the windows' controls through their generated forms.
set_target_properties(tst_Shell PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)
brelvo_add_test(tst_ButtonKeyRouting SOURCES tst_ButtonKeyRouting.cpp LIBS brelvo_platform brelvo_controls)
