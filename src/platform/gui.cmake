# Window layer: application object, window base, error display, key routing,
# design fonts, edits, combo boxes, JPEG decoding and the picture control.
list(APPEND BRELVO_PLATFORM_SOURCES
  Application.h Application.cpp
  ComboBox.h ComboBox.cpp
  DesignFont.h DesignFont.cpp
  DesignStyle.h DesignStyle.cpp
  DialogKeyRouter.h DialogKeyRouter.cpp
  ErrorDisplay.h ErrorDisplay.cpp
  FontSubstitutes.h FontSubstitutes.cpp
  Form.cpp
  HandlerGuard.cpp
  JpegDecoder.h JpegDecoder.cpp
  LabeledEdit.h LabeledEdit.cpp
  Picture.h Picture.cpp
  WindowPlacement.h WindowPlacement.cpp
)
