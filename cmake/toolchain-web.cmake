# The browser build with Debian's emscripten (package emscripten): its own toolchain file,
# and two things Debian 12's Node 20 needs of it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node's own fetch() breaks the way emscripten 3.1.6 loads its WebAssembly in scripts
# that CMake runs with the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "")

# emcc runs JavaScript tools at the link that need Debian's Node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
