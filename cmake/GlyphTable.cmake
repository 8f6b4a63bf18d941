# skyraid_glyph_table(<out.bin>): the table of glyphs of every text (platform/common/glyph_table.h),
# rendered on the build machine from the desktop's font by a small host tool
# (platform/build_tools/make_glyph_table.cpp, built with the host's compiler and its
# SDL2_ttf, found here, so that a cross build makes it too). The page reads the table; the
# headless programs have it built in.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(SKYRAID_FONT_FILE /usr/share/fonts/opentype/unifont/unifont.otf CACHE FILEPATH "The font the texts are drawn in")

function(skyraid_glyph_table out)
  set(glyph_tool ${PROJECT_BINARY_DIR}/platform/make_glyph_table)
  if(NOT TARGET skyraid_glyph_tool)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_SYSROOT_DIR --unset=PKG_CONFIG_PATH
              pkg-config --cflags --libs SDL2_ttf
      OUTPUT_VARIABLE host_ttf_flags
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE host_ttf_result)
    if(NOT host_ttf_result EQUAL 0)
      message(FATAL_ERROR "the glyph table needs the build machine's SDL2_ttf (package libsdl2-ttf-dev)")
    endif()
    separate_arguments(host_ttf_flags UNIX_COMMAND "${host_ttf_flags}")
    set(sources ${PROJECT_SOURCE_DIR}/platform/build_tools/make_glyph_table.cpp
      ${PROJECT_SOURCE_DIR}/platform/sdl/glyph_render.cpp ${PROJECT_SOURCE_DIR}/platform/common/glyph_table.cpp)
    add_custom_command(OUTPUT ${glyph_tool}
      COMMAND ${HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} ${sources} ${host_ttf_flags} -o ${glyph_tool}
      DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/platform/common/glyph_table.h
        ${PROJECT_SOURCE_DIR}/platform/sdl/glyph_render.h
      COMMENT "Building the glyph table's tool for the build machine"
      VERBATIM)
    add_custom_target(skyraid_glyph_tool DEPENDS ${glyph_tool})
  endif()
  get_filename_component(dir ${out} DIRECTORY)
  set(texts ${PROJECT_SOURCE_DIR}/lang/zh.h ${PROJECT_SOURCE_DIR}/lang/en.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${glyph_tool} ${out} ${SKYRAID_FONT_FILE} ${texts}
    DEPENDS ${glyph_tool} ${texts}
    COMMENT "Rendering the glyphs of the texts"
    VERBATIM)
endfunction()
