# Window layer: application object, window base, error display, key routing,
# design fonts, edits, combo boxes, JPEG decoding, the picture control and
# what assistive technology is told about them.
list(APPEND BRELVO_PLATFORM_SOURCES
  AccessibleFactory.h AccessibleFactory.cpp
  AccessibleNames.h AccessibleNames.cpp
  Application.h Application.cpp
  ComboBox.h ComboBox.cpp
  ComboBoxAccessible.h ComboBoxAccessible.cpp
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
  PictureAccessible.h PictureAccessible.cpp
  WindowPlacement.h WindowPlacement.cpp
)
