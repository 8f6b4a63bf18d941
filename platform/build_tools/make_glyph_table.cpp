// Writes the table of glyphs the browser build and the headless programs draw their
// texts with (platform/common/glyph_table.h): the printable ASCII characters and every
// other character of the given files (the program's texts, lang/*.h), rendered as the
// desktop renders them (platform/sdl/glyph_render.h). Built and run on the build machine
// (cmake/GlyphTable.cmake). OUT.cpp is the table as a C++ source, to be built into a
// program: kSkyraidGlyphTable and kSkyraidGlyphTableSize.
//   make_glyph_table OUT.bin|OUT.cpp FONT TEXT-FILE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/common/glyph_table.h"
#include "platform/sdl/glyph_render.h"

namespace {

// Every code point of UTF-8 `text` from 0x80 on; a byte that does not decode is skipped.
void AddCharacters(const std::string& text, std::set<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            i++;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; k++) c = (c << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        if (c >= 0x80) out.insert(c);
        i += std::size_t(length);
    }
}

// `bytes` as a C++ source that defines kSkyraidGlyphTable and kSkyraidGlyphTableSize.
std::string CppSource(const std::vector<std::uint8_t>& bytes) {
    std::string out = "// Made by make_glyph_table; do not edit.\n#include <cstddef>\n\n"
                      "extern const unsigned char kSkyraidGlyphTable[];\n"
                      "extern const std::size_t kSkyraidGlyphTableSize;\n"
                      "const unsigned char kSkyraidGlyphTable[] = {";
    for (std::size_t i = 0; i < bytes.size(); i++) {
        out += (i % 16 == 0 ? "\n" : " ") + std::to_string(bytes[i]) + ",";
    }
    return out + "\n};\nconst std::size_t kSkyraidGlyphTableSize = " + std::to_string(bytes.size()) + ";\n";
}

platform::GlyphTableEntry Render(TTF_Font* font, char32_t codepoint) {
    platform::GlyphMask glyph = platform::RenderGlyph(font, codepoint);
    return {codepoint, glyph.advance, glyph.width, glyph.height, std::move(glyph.bits)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_glyph_table OUT.bin|OUT.cpp FONT [TEXT-FILE...]\n");
        return 2;
    }
    std::set<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; c++) characters.insert(c);
    for (int i = 3; i < argc; i++) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "make_glyph_table: cannot read %s\n", argv[i]);
            return 1;
        }
        AddCharacters(std::string(std::istreambuf_iterator<char>(in), {}), characters);
    }
    TTF_Font* font = platform::OpenGlyphFont(argv[2]);
    if (!font) {
        std::fprintf(stderr, "make_glyph_table: cannot open the font %s: %s\n", argv[2], TTF_GetError());
        return 1;
    }
    platform::GlyphTable table;
    table.lineHeight = TTF_FontHeight(font);
    for (char32_t c : characters) table.glyphs.push_back(Render(font, c));
    TTF_CloseFont(font);
    TTF_Quit();

    const std::vector<std::uint8_t> bytes = platform::EncodeGlyphTable(std::move(table));
    const std::string path = argv[1];
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0) {
        out << CppSource(bytes);
    } else {
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    if (!out.flush()) {
        std::fprintf(stderr, "make_glyph_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
