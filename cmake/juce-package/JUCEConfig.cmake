# Debian's JUCE package itself (see JUCEConfigVersion.cmake beside this).
include("${ORQ_DEBIAN_JUCE_DIR}/JUCEConfig.cmake")
