# The Debian package: everything `cmake --install` puts under the prefix
# (the binary, share/zub with the zero file, the global zubrc and the format
# library, the manual page when there is one), installed under /usr, with
# the shared-library dependencies found by dpkg-shlibdeps, the copyright
# file and the compressed changelog Debian policy asks for.
set(ZUB_PACKAGE_MAINTAINER "zub developers <zub-devel@example.org>" CACHE STRING "Maintainer of the Debian package")

set(zub_docdir ${CMAKE_INSTALL_DATADIR}/doc/zub)
install(FILES data/package/copyright DESTINATION ${zub_docdir} COMPONENT package_docs EXCLUDE_FROM_ALL)
configure_file(data/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/package/changelog > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  VERBATIM)
add_custom_target(zub_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${zub_docdir}
        COMPONENT package_docs EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zub)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZUB_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Both the files of the normal install and the package's own documents.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};zub;ALL;/;${CMAKE_BINARY_DIR};zub;package_docs;/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen terminal editor for binary data")
# The extended description, after the summary line; CPack indents each line
# and marks the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[zub shows files and whole disks of any size in side-by-side columns:
hexadecimal, any base, signed, floating point, time stamps, bit flags,
text and composed records. Every column can be edited in its own
representation, and only the changed blocks are written back.

A library of record layouts comes with it: ELF, MBR, GPT, ext4, FAT,
PNG, BMP, WAV, ZIP and tar headers, read onto any file offset.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Manual pages are compressed in the staged tree before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageManPages.cmake)
include(CPack)
