# voxfront_add_tool(NAME SOURCES... [LIBRARIES targets...]): one of the
# system's programs, built with the project's warnings over the library and
# the programs' shared option parser, and installed with the others.
function(voxfront_add_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "SOURCES;LIBRARIES")
  if(NOT tool_SOURCES)
    message(FATAL_ERROR "voxfront_add_tool(${name}): no SOURCES")
  endif()
  add_executable(${name} ${tool_SOURCES})
  target_link_libraries(${name} PRIVATE voxfront_programs ${tool_LIBRARIES})
  target_compile_options(${name} PRIVATE ${VOXFRONT_WARNINGS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
