# Run by `cmake --install` (and so by cpack): writes the changelog in Debian's format for the
# commit being installed, under the same version as the package's (PackageVersion.cmake),
# compressed as Debian wants it.
# Set before: QUORBIT_SOURCE_DIR, QUORBIT_BASE_VERSION, QUORBIT_CONTACT, QUORBIT_CHANGELOG (the
# file to write) and QUORBIT_DOC_DIR (where it goes under the prefix).
include(${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake)
quorbit_package_version("${QUORBIT_SOURCE_DIR}" "${QUORBIT_BASE_VERSION}" version date commit)
if(commit)
  set(change "Built from commit ${commit}.")
else()
  set(change "Built from sources outside git.")
endif()
file(WRITE "${QUORBIT_CHANGELOG}" "quorbit (${version}) unstable; urgency=medium

  * ${change}

 -- ${QUORBIT_CONTACT}  ${date}
")
execute_process(COMMAND gzip -9nf "${QUORBIT_CHANGELOG}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${QUORBIT_CHANGELOG}")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUORBIT_DOC_DIR}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${QUORBIT_CHANGELOG}.gz")
