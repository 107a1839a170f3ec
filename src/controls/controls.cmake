# The styled controls every window is built from: the banded gradient fill and
# the custom-drawn push button.
qt_add_library(brelvo_controls STATIC
  XPGraphUtil.h XPGraphUtil.cpp
  xpButton.h xpButton.cpp
  xpButtonAccessible.h xpButtonAccessible.cpp)
target_include_directories(brelvo_controls PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brelvo_controls PUBLIC brelvo_platform Qt6::Widgets)
