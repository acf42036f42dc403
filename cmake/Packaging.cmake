# The Debian package: "cpack -G DEB" in the build folder writes
# tarnwell_<version>_<arch>.deb. Everything "cmake --install" puts in place
# goes in, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwell)
set(CPACK_PACKAGE_VENDOR Tarnwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarnwell <${TARNWELL_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "copies of PDF files without their images")
set(CPACK_PACKAGE_DESCRIPTION "Tarnwell makes image-free copies of many PDF files in one batch. Every file
name.pdf gets a copy name_NoImg.pdf without its images; text, vector drawings,
links and bookmarks are kept, and the originals are never changed.

Files are listed with a file dialog, a whole folder tree, drag and drop, the
command line or Open With in a file manager. The results go to one folder or
beside each original. Good for cheap printing, shrinking scans and stripping
photos before sharing.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarnwell.org/")
# The window's text is Arial; folders are opened with the desktop's file manager;
# Qt's own translations name the standard buttons and dialogs in the user's
# language (the program's texts are inside it); in a Wayland session the window
# is a Wayland window, not one run through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation, xdg-utils, qt6-translations-l10n, qt6-wayland")
# `tarnwell --run` spreads over many cores and machines with GNU parallel.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel")
# The program's libraries are worked out with the tool's, below: apart, both
# would name the C++ library, at different versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The program and the tool it carries for this word size: their needs are
# worked out when the package is made (cmake/ToolDepends.cmake).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TARNWELL_PACKAGED_TOOL "${TARNWELL_TOOL_RESOURCE_102}")
else()
    set(TARNWELL_PACKAGED_TOOL "${TARNWELL_TOOL_RESOURCE_101}")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/TarnwellPackageOptions.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
# Read by cpack for each package it makes.
if(CPACK_GENERATOR STREQUAL "DEB")
    include("@CMAKE_SOURCE_DIR@/cmake/ToolDepends.cmake")
    tarnwell_tool_depends("@TARNWELL_PACKAGED_TOOL@" "${CPACK_TOPLEVEL_DIRECTORY}/tool-depends"
                          CPACK_DEBIAN_PACKAGE_DEPENDS "@CMAKE_BINARY_DIR@/app/tarnwell")
    # For scanned text it shows, the tool loads HarfBuzz's subsetter when it
    # runs (so it is no link dependency) and reads DejaVu Sans.
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libharfbuzz-subset0, fonts-dejavu-core")
    message(STATUS "The program and its tool need: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
]] @ONLY)

include(CPack)
