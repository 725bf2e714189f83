# `cmake --build build --target package`: a Debian package of the two programs and everything
# `cmake --install` puts beside them, installed under /usr. The libraries the programs link come
# from dpkg-shlibdeps; what the window needs besides them is named: a Japanese font for its
# texts, and Qt's Japanese translations for Qt's own.
if(WIN32 AND TALLYMINT_WINDOW)
  # `cmake --build build-windows --target package`: a zip of one folder with the two programs
  # and a short read-me, which runs from wherever it is unpacked and keeps its setting.dat there,
  # and beside it the installer made with NSIS (packaging/Installer.cmake).
  find_program(TALLYMINT_MAKENSIS makensis)
  set(CPACK_GENERATOR ZIP External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Installer.cmake)
  set(CPACK_TALLYMINT_MAKENSIS ${TALLYMINT_MAKENSIS})
  set(CPACK_TALLYMINT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/tallymint.nsi)
  set(CPACK_TALLYMINT_ICON ${CMAKE_BINARY_DIR}/src/app/tallymint.ico)
  set(CPACK_TALLYMINT_VERSION_WORDS ${TALLYMINT_VERSION_WORDS})
  set(CPACK_PACKAGE_NAME tallymint)
  set(CPACK_PACKAGE_VERSION ${TALLYMINT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME tallymint-${TALLYMINT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()
if(NOT (UNIX AND NOT APPLE AND TALLYMINT_WINDOW))
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallymint)
set(CPACK_PACKAGE_VERSION ${TALLYMINT_VERSION})
# Who answers for the package: a packager sets it (-DTALLYMINT_MAINTAINER="Name <address>").
set(TALLYMINT_MAINTAINER "The Tallymint developers <tallymint@example.org>" CACHE STRING
  "The Debian package's Maintainer: a name and an e-mail address")
set(CPACK_PACKAGE_CONTACT ${TALLYMINT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make lists of sequential numbers as text")
# Lines within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "A small window that makes lists of sequential numbers (octal, decimal or\n\
hexadecimal, with prefix, suffix, padding, sub-addresses and column blocks),\n\
previews them in a grid and copies them to the clipboard as tab-separated\n\
lines; ten preset slots and preset files. tallymint-cli makes the same lists\n\
on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic | fonts-takao-gothic")
# Without the Wayland plugin Qt falls back to XWayland, and aborts where there is none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
