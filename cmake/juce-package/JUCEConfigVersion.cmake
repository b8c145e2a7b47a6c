# Debian's JUCE as a package for a 32-bit build.  Debian packages JUCE on a
# 64-bit machine, and its version file turns every 32-bit build away,
# although JUCE is built from its module sources for whatever the target is.
include("${ORQ_DEBIAN_JUCE_DIR}/JUCEConfigVersion.cmake")
string(REGEX REPLACE " \\([0-9]+bit\\)$" "" PACKAGE_VERSION "${PACKAGE_VERSION}")
set(PACKAGE_VERSION_UNSUITABLE FALSE)
