# Read by cpack when it runs: the version names the commit packaged (PackageVersion.cmake), and
# the library dependencies those of the built program and its module.
include(${CPACK_QUORBIT_SOURCE_DIR}/cmake/PackageVersion.cmake)
quorbit_package_version("${CPACK_QUORBIT_SOURCE_DIR}" "${CPACK_PACKAGE_VERSION}" CPACK_DEBIAN_PACKAGE_VERSION
  commit_date commit)

# dpkg-shlibdeps is run here rather than through CPACK_DEBIAN_PACKAGE_SHLIBDEPS: CPack's scan would
# also make maintainer scripts that run ldconfig for the module under /usr/lib/quorbit, which
# the program finds through its run path, never through the loader's cache.
file(STRINGS "${CPACK_QUORBIT_BINARIES}" binaries)
get_filename_component(shlibdeps_dir "${CPACK_QUORBIT_BINARIES}" DIRECTORY)
set(shlibdeps_dir "${shlibdeps_dir}/shlibdeps")
file(WRITE "${shlibdeps_dir}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O --ignore-missing-info ${binaries}
  WORKING_DIRECTORY "${shlibdeps_dir}"
  OUTPUT_VARIABLE substvars ERROR_VARIABLE error RESULT_VARIABLE result)
file(REMOVE_RECURSE "${shlibdeps_dir}")
if(NOT result EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps found no library dependencies: ${error}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
