# cmake -DIN=file -DOUT=file.cpp -DID=number [-DLANGUAGE=Chinese|English] -P EmbedFile.cmake
if(NOT LANGUAGE)
  set(LANGUAGE Neutral)
endif()
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n"
  "#include \"platform/resources.h\"\n\n"
  "namespace {\n"
  "const unsigned char kData[${size} + 1] = {\n${bytes}0};\n"
  "const bool kRegistered = platform::RegisterResource({${ID}, kData, ${size}, platform::Language::${LANGUAGE}});\n"
  "}  // namespace\n")
