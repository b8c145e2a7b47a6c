# Debian's JUCE package for a build of any width.  Debian packages JUCE on a
# 64-bit machine, and its version file (kept beside this one) turns every
# 32-bit build away, although JUCE is built from its module sources for
# whatever the target is.
include("${CMAKE_CURRENT_LIST_DIR}/JUCEConfigVersion-debian.cmake")
string(REGEX REPLACE " \\([0-9]+bit\\)$" "" PACKAGE_VERSION "${PACKAGE_VERSION}")
set(PACKAGE_VERSION_UNSUITABLE FALSE)
