brelvo_add_test(tst_Shell SOURCES tst_Shell.cpp LIBS brelvo_shell)
# The test reaches the windows' controls through their generated forms.
set_target_properties(tst_Shell PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)
