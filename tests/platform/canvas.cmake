brelvo_add_test(tst_muldiv SOURCES tst_muldiv.cpp LIBS brelvo_core)
brelvo_add_test(tst_canvas SOURCES tst_canvas.cpp LIBS brelvo_platform)
