# skyraid_embed_resources(<target> <files...>)
# Turns each file, named "<number>-<name>.<ext>", into a C++ byte array that registers
# itself as the numbered resource of the program. A picture with words has a file per
# language: "<number>-<name>.<language>.<ext>", the language "zh" or "en". The result is an OBJECT library, so
# the registrations are never dropped by the linker.
# skyraid_resource_language(<file name> <language var> <suffix var>)
# The language of a resource file by its name: Chinese for "….zh.<ext>", English for
# "….en.<ext>", Neutral (every language) otherwise; the suffix is "" or "_zh", "_en".
function(skyraid_resource_language name language_var suffix_var)
  set(language Neutral)
  set(suffix "")
  if(name MATCHES "\\.zh\\.[a-z]+$")
    set(language Chinese)
    set(suffix _zh)
  elseif(name MATCHES "\\.en\\.[a-z]+$")
    set(language English)
    set(suffix _en)
  endif()
  set(${language_var} ${language} PARENT_SCOPE)
  set(${suffix_var} "${suffix}" PARENT_SCOPE)
endfunction()

function(skyraid_embed_resources target)
  set(sources)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    string(REGEX MATCH "^[0-9]+" id ${name})
    if(id STREQUAL "")
      message(FATAL_ERROR "resource file ${file} has no number prefix")
    endif()
    skyraid_resource_language(${name} language suffix)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}_${id}${suffix}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DID=${id} -DLANGUAGE=${language}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding resource ${id} (${name})"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE skyraid_platform_api)
endfunction()
