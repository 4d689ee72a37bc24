# The Debian package: `cpack -G DEB` in the build tree makes zentalo_<version>_<arch>.deb
# with everything `cmake --install` puts in place, under /usr.
#
# The libraries the program links (Qt, SQLite, libarchive, ICU, ...) become
# dependencies through dpkg-shlibdeps (it needs dpkg-dev, and CPack needs
# `file`). That also brings in the X11 platform plugin (in libqt6gui6) and
# the media backends (in libqt6multimedia6), which Qt loads at run time and
# no link names. The Japanese fonts are named here: the windows are laid out
# for them and Qt would otherwise fall back to whatever font is there.

set(ZENTALO_PACKAGE_CONTACT "Windows ZENTALO packagers <packagers@zentalo.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZENTALO_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VENDOR "Windows ZENTALO")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resident clock of how long the PC has been running")
set(CPACK_PACKAGE_DESCRIPTION
    "Windows ZENTALO is a small, borderless, always-on-top window that shows how
long the PC has been running. It records every run with graphs and a
calendar, keeps a history of the clipboard, and acts on files dropped on it,
such as packing and unpacking LZH and ZIP archives. Its interface is in
Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
# The Japanese texts of Qt's own dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
