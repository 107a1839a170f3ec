# Drawing canvas with the rules the styled controls are designed against, and
# the integer scaling helper the windows use for design fonts.
list(APPEND BRELVO_CORE_SOURCES MulDiv.h MulDiv.cpp)
list(APPEND BRELVO_PLATFORM_SOURCES TRect.h Canvas.h Canvas.cpp DeviceGrid.h DeviceGrid.cpp)
