brelvo_add_test(tst_TForm5 SOURCES tst_TForm5.cpp LIBS brelvo_accounts brelvo_storage)
