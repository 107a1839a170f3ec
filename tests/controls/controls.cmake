brelvo_add_test(tst_xpgraphutil SOURCES tst_xpgraphutil.cpp LIBS brelvo_controls brelvo_platform)
brelvo_add_test(tst_xpbutton SOURCES tst_xpbutton.cpp TestErrorSink.h TestErrorSink.cpp
  LIBS brelvo_controls brelvo_platform)
brelvo_add_test(tst_xpbuttonrouting SOURCES tst_xpbuttonrouting.cpp TestErrorSink.h TestErrorSink.cpp
  LIBS brelvo_controls brelvo_platform)
