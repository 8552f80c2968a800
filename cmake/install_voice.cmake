# Installs one voice configuration, run by `cmake --install` with
#   VOXFRONT_CONFIG_SOURCE    the configuration in the source tree
#   VOXFRONT_CONFIG_RELATIVE  its path from the source tree's root
#   VOXFRONT_SOURCE_ROOT      the source tree's root
#   VOXFRONT_DATADIR          the data folder, relative to the prefix or absolute
# Lines 2 to 4 that name a file of the source tree by a relative path name it
# by its installed absolute path; every other byte stays as it is.
include("${CMAKE_CURRENT_LIST_DIR}/VoxfrontConfigLines.cmake")

if(IS_ABSOLUTE "${VOXFRONT_DATADIR}")
  set(data "${VOXFRONT_DATADIR}/voxfront")
else()
  set(data "${CMAKE_INSTALL_PREFIX}/${VOXFRONT_DATADIR}/voxfront")
endif()
set(target "$ENV{DESTDIR}${data}/${VOXFRONT_CONFIG_RELATIVE}")
message(STATUS "Installing: ${target}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")

voxfront_config_lines("${VOXFRONT_CONFIG_SOURCE}" config)
if(config_NUL)
  # Nothing such a file names can be opened; it is installed as it is.
  cmake_path(GET target PARENT_PATH target_dir)
  file(MAKE_DIRECTORY "${target_dir}")
  file(COPY_FILE "${VOXFRONT_CONFIG_SOURCE}" "${target}")
  return()
endif()

set(out "")
foreach(number RANGE 1 5)
  set(line "${config_${number}}")
  if(number GREATER_EQUAL 2 AND number LESS_EQUAL 4 AND NOT line STREQUAL ""
     AND NOT IS_ABSOLUTE "${line}" AND EXISTS "${VOXFRONT_SOURCE_ROOT}/${line}"
     AND NOT IS_DIRECTORY "${VOXFRONT_SOURCE_ROOT}/${line}")
    set(line "${data}/${line}")
  endif()
  if(number GREATER config_NEWLINES AND line STREQUAL "")
    break()
  endif()
  string(APPEND out "${line}")
  if(number LESS_EQUAL config_NEWLINES)
    string(APPEND out "\n")
  endif()
endforeach()
string(APPEND out "${config_REST}")
file(WRITE "${target}" "${out}")
