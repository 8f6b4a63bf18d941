# skyraid_embed_resources(<target> <files...>)
# Turns each file, named "<number>-<name>.<ext>", into a C++ byte array that registers
# itself as the numbered resource of the program. The result is an OBJECT library, so
# the registrations are never dropped by the linker.
function(skyraid_embed_resources target)
  set(sources)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    string(REGEX MATCH "^[0-9]+" id ${name})
    if(id STREQUAL "")
      message(FATAL_ERROR "resource file ${file} has no number prefix")
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}_${id}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DID=${id}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding resource ${id} (${name})"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE skyraid_platform_api)
endfunction()
