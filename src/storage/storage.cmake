# Settings storage: the profile-file accessor, the path rule and the layouts
# of the server configuration file and the account file.
qt_add_library(brelvo_storage STATIC
  ProfileFile.h ProfileFile.cpp
  SettingsPath.h SettingsPath.cpp
  AccountSection.h AccountSection.cpp
  ProfileKey.h
  ServerConfigLayout.h ServerConfigLayout.cpp
  AccountLayout.h AccountLayout.cpp
  AccountFile.h AccountFile.cpp
)
target_include_directories(brelvo_storage PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brelvo_storage PUBLIC brelvo_profile Qt6::Core)
