brelvo_add_test(tst_ProfileFile SOURCES tst_ProfileFile.cpp LIBS brelvo_storage)
target_compile_definitions(tst_ProfileFile PRIVATE EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
brelvo_add_test(tst_AccountFile SOURCES tst_AccountFile.cpp LIBS brelvo_storage)
