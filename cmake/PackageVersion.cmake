# The package's version: the program's own version followed by the UTC time and hash of the
# commit it is built from, 2.0.0+git20261210101226.1a2b3c4, so that apt takes each later commit
# for a newer package. The time needs only the commit itself, so a shallow clone has it too;
# sources outside git get the program's version alone.
# quorbit_package_version(SOURCE_DIR BASE_VERSION OUT_VERSION OUT_DATE OUT_COMMIT): OUT_DATE is
# the commit's time as a changelog writes it (the time of the call outside git), OUT_COMMIT its
# hash (empty outside git).
function(quorbit_package_version source_dir base_version out_version out_date out_commit)
  if(NOT EXISTS "${source_dir}/.git")
    string(TIMESTAMP now "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(${out_version} "${base_version}" PARENT_SCOPE)
    set(${out_date} "${now}" PARENT_SCOPE)
    set(${out_commit} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
            git -C "${source_dir}" log -1 "--format=%cd|%H"
            "--date=format-local:%Y%m%d%H%M%S|%a, %d %b %Y %H:%M:%S +0000"
    OUTPUT_VARIABLE commit ERROR_VARIABLE error RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The package version needs the commit of ${source_dir}: ${error}")
  endif()
  string(REPLACE "|" ";" commit "${commit}")
  list(GET commit 0 stamp)
  list(GET commit 1 date)
  list(GET commit 2 hash)
  string(SUBSTRING "${hash}" 0 7 short_hash)
  set(${out_version} "${base_version}+git${stamp}.${short_hash}" PARENT_SCOPE)
  set(${out_date} "${date}" PARENT_SCOPE)
  set(${out_commit} "${hash}" PARENT_SCOPE)
endfunction()
