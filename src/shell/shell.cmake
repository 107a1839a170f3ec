# Application shell: start-up, the main window and the About window, with the
# artwork of their designs.
qt_add_library(brelvo_shell STATIC
  DisplayCheck.h DisplayCheck.cpp
  PlatformFailureWatch.h PlatformFailureWatch.cpp
  StartUp.h StartUp.cpp
  Unit1.h Unit1.cpp Unit1.ui
  Unit6.h Unit6.cpp Unit6.ui
)
# Handlers are wired by explicit code, never by slot names.
set_target_properties(brelvo_shell PROPERTIES AUTOUIC ON AUTOUIC_OPTIONS "-a")
target_include_directories(brelvo_shell PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brelvo_shell PUBLIC brelvo_platform brelvo_controls brelvo_config brelvo_accounts)
# Stored as they are: the pictures are compressed already or meant to be read
# without decompressing.
qt_add_resources(brelvo_shell shell_artwork
  PREFIX /shell
  FILES BRELVO.jpg BRELVO@2x.jpg MAINICON.bmp MAINICON@2x.bmp
  OPTIONS --no-compress
)

qt_add_executable(Brelvo_Control main.cpp)
target_link_libraries(Brelvo_Control PRIVATE brelvo_shell)

# Regenerates BRELVO.jpg and MAINICON.bmp and their companions at twice the
# size, BRELVO@2x.jpg and MAINICON@2x.bmp (all committed): build this target
# and run it with src/shell as its argument.
qt_add_executable(brelvo_artwork EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/artwork/MakeArtwork.cpp)
target_link_libraries(brelvo_artwork PRIVATE Qt6::Gui JPEG::JPEG)

# Renders the main window for the README (docs/main-window.png).
qt_add_executable(brelvo_screenshot EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/screenshot/MainWindowShot.cpp)
target_link_libraries(brelvo_screenshot PRIVATE brelvo_shell)
