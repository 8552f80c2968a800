# What `cmake --install` puts in place: the six programs (installed where they
# are made, by voxfront_add_tool), the library with its headers, a CMake
# package and a pkg-config file, the shipped voices, the manual pages and the
# documents.
include(CMakePackageConfigHelpers)
include(${PROJECT_SOURCE_DIR}/cmake/VoxfrontConfigLines.cmake)

set(VOXFRONT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/voxfront)

# The library, its headers under voxfront/ (the programs' own headers stay
# out), and the package that finds them.
install(TARGETS voxfront_lib voxfront_normalise EXPORT voxfrontTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/voxfront
  FILES_MATCHING PATTERN "*.h"
  PATTERN "driver/options.h" EXCLUDE
  PATTERN "driver/voice_path.h" EXCLUDE)
install(EXPORT voxfrontTargets NAMESPACE voxfront:: FILE voxfrontTargets.cmake
  DESTINATION ${VOXFRONT_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/voxfrontConfig.cmake.in
  ${PROJECT_BINARY_DIR}/voxfrontConfig.cmake INSTALL_DESTINATION ${VOXFRONT_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/voxfrontConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/voxfrontConfig.cmake
  ${PROJECT_BINARY_DIR}/voxfrontConfigVersion.cmake DESTINATION ${VOXFRONT_CMAKE_DIR})

# The pkg-config file finds its prefix from its own place, like the CMake
# package, so that an installation staged with --prefix or moved still works.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(ABSOLUTE_PATH pc_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE pc_absolute)
file(RELATIVE_PATH VOXFRONT_PC_PREFIX ${pc_absolute} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VOXFRONT_PC_PREFIX "${VOXFRONT_PC_PREFIX}")
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VOXFRONT_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(VOXFRONT_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/voxfront.pc.in ${PROJECT_BINARY_DIR}/voxfront.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/voxfront.pc DESTINATION ${pc_dir})

# The shipped voices. A configuration names its data files from the source
# tree's root (voices/american/inventory.txt); each data file is installed
# under the same relative path in the data folder, and the installed
# configuration names it by that absolute path, so that it works from any
# folder. The rewriting is done at install time, when the final prefix is
# known; everything but the three paths stays byte for byte.
file(GLOB voice_configs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/voices/*/*.ini)
set(voice_files_installed "")
foreach(config ${voice_configs})
  voxfront_config_lines(${config} config)
  foreach(number RANGE 2 4)
    set(line "${config_${number}}")
    if(config_NUL OR line STREQUAL "" OR IS_ABSOLUTE "${line}")
      continue()
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${line} OR IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${line})
      message(WARNING "${config}: line ${number}, ${line}, is not a file of the source tree "
                      "and is not installed")
      continue()
    endif()
    if(NOT line IN_LIST voice_files_installed)
      list(APPEND voice_files_installed "${line}")
      cmake_path(GET line PARENT_PATH line_dir)
      install(FILES ${PROJECT_SOURCE_DIR}/${line}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/voxfront/${line_dir})
    endif()
  endforeach()
  file(RELATIVE_PATH config_relative ${PROJECT_SOURCE_DIR} ${config})
  cmake_path(GET config_relative PARENT_PATH config_dir)
  install(CODE "
    set(VOXFRONT_CONFIG_SOURCE [[${config}]])
    set(VOXFRONT_CONFIG_RELATIVE [[${config_relative}]])
    set(VOXFRONT_SOURCE_ROOT [[${PROJECT_SOURCE_DIR}]])
    set(VOXFRONT_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/install_voice.cmake]])")
  if(EXISTS ${PROJECT_SOURCE_DIR}/${config_dir}/README.md)
    install(FILES ${PROJECT_SOURCE_DIR}/${config_dir}/README.md
      DESTINATION ${CMAKE_INSTALL_DATADIR}/voxfront/${config_dir})
  endif()
endforeach()

# Manual pages: section 1 for the programs, section 5 for the files.
file(GLOB man1 CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
file(GLOB man5 CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.5)
install(FILES ${man1} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${man5} DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/synthesizers.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
