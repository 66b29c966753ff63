# The Debian package: `cpack -G DEB` in a build folder makes
# orvex-k7_<version>_<arch>.deb, installed with `apt install ./<file>.deb`.
# Library dependencies are found by dpkg-shlibdeps; the Qt platform plugins
# (the X11 and Wayland windowing) are a package of their own that no library
# names, so it is listed by hand.
set(CPACK_PACKAGE_NAME "orvex-k7")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ORVEX K7 for Linux")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control and image processing for the ORVEX K7 CCD camera")
set(CPACK_PACKAGE_DESCRIPTION
    "ORVEX K7 drives the ORVEX K7 USB CCD camera (500 x 290 pixels, 16-bit) and its guide camera, \
autoguides and controls an LX200 telescope, and processes, measures and stores astronomical images \
as raw files, FITS and TIFF. The package also holds the camera simulator orvexio-sim, for trying \
the program without a camera, the print program orvex-k7-print, the user manual, and the INDI \
driver indi_orvex_k7 with its description for INDI clients such as KStars/Ekos.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORVEX K7 developers <orvex-k7@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_GENERATOR "DEB")
include(CPack)
