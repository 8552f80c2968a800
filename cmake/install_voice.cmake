# Installs one voice configuration, run by `cmake --install` with
#   VOXFRONT_CONFIG_SOURCE    the configuration in the source tree
#   VOXFRONT_CONFIG_RELATIVE  its path from the source tree's root
#   VOXFRONT_SOURCE_ROOT      the source tree's root
#   VOXFRONT_DATADIR          the data folder, relative to the prefix or absolute
# Lines 2 to 4 that name a file of the source tree by a relative path name it
# by its installed absolute path; every other byte stays as it is.
if(IS_ABSOLUTE "${VOXFRONT_DATADIR}")
  set(data "${VOXFRONT_DATADIR}/voxfront")
else()
  set(data "${CMAKE_INSTALL_PREFIX}/${VOXFRONT_DATADIR}/voxfront")
endif()

file(READ "${VOXFRONT_CONFIG_SOURCE}" rest)
set(out "")
foreach(number RANGE 1 5)
  string(FIND "${rest}" "\n" at)
  if(at EQUAL -1)
    set(line "${rest}")
    set(rest "")
    set(newline "")
  else()
    string(SUBSTRING "${rest}" 0 ${at} line)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    set(newline "\n")
  endif()
  if(number GREATER_EQUAL 2 AND number LESS_EQUAL 4 AND NOT line STREQUAL ""
     AND NOT IS_ABSOLUTE "${line}" AND EXISTS "${VOXFRONT_SOURCE_ROOT}/${line}")
    set(line "${data}/${line}")
  endif()
  string(APPEND out "${line}${newline}")
  if(newline STREQUAL "")
    break()
  endif()
endforeach()
string(APPEND out "${rest}")

set(target "$ENV{DESTDIR}${data}/${VOXFRONT_CONFIG_RELATIVE}")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${out}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
