brelvo_add_test(tst_ProfileRead SOURCES tst_ProfileRead.cpp LIBS brelvo_core)
brelvo_add_test(tst_ProfileWrite SOURCES tst_ProfileWrite.cpp LIBS brelvo_core)
