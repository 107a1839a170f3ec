# The private-profile engine: reads and writes single values of profile
# files on their bytes, and knows where the executable lies.
list(APPEND BRELVO_CORE_SOURCES
  ExecutablePath.h ExecutablePath.cpp
  ProfileFaultInjection.h ProfileFaultInjection.cpp
  ProfileScanner.h ProfileScanner.cpp
  ProfileCodec.h ProfileCodec.cpp
  FileSnapshot.h FileSnapshot.cpp
  DurableFileReplacer.h DurableFileReplacer.cpp
  PrivateProfile.h PrivateProfile.cpp
)
