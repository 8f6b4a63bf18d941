// The game's texts: code page 936 byte strings, converted to UTF-16 so that they read
// right whatever the system's ANSI code page, in a font that has the Chinese glyphs.
#include "platform/win32/backend.h"
#include "platform/win32/gbk_text.h"

#include <cwchar>
#include <vector>

namespace platform::win32 {
namespace {

constexpr UINT kGbkCodePage = 936;
// Cells as tall as the 16-pixel Unifont of the other builds.
constexpr LONG kCellHeight = 16;

// Faces with the Simplified Chinese glyphs, the bitmap-hinted ones first: Windows' own,
// then what Wine finds on a Linux desktop.
constexpr const wchar_t* kFaces[] = {L"SimSun",        L"NSimSun",
                                     L"Microsoft YaHei", L"SimHei",
                                     L"WenQuanYi Micro Hei", L"WenQuanYi Zen Hei",
                                     L"Noto Sans CJK SC", L"Unifont"};

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    auto* name = reinterpret_cast<std::wstring*>(found);
    if (name->empty() && font->lfFaceName[0] != L'@') *name = font->lfFaceName;  // not a vertical face
    return 0;
}

// The first face of `wanted` that the system has with the GB2312 character set; the
// first such face of any name when none of them is there.
std::wstring ChooseFace(HDC hdc) {
    LOGFONTW query{};
    query.lfCharSet = GB2312_CHARSET;
    for (const wchar_t* face : kFaces) {
        std::wstring found;
        wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
        EnumFontFamiliesExW(hdc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
        if (!found.empty()) return found;
    }
    std::wstring any;
    query.lfFaceName[0] = L'\0';
    EnumFontFamiliesExW(hdc, &query, NoteFace, reinterpret_cast<LPARAM>(&any), 0);
    return any;
}

HFONT CreateTextFont() {
    HDC hdc = CreateCompatibleDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = kCellHeight;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = GB2312_CHARSET;  // with no face found, the font mapper goes by this
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = ChooseFace(hdc);
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    DeleteDC(hdc);
    return CreateFontIndirectW(&font);
}

}  // namespace

BOOL DrawGbkText(HDC hdc, int x, int y, const char* text, int length) {
    static const HFONT font = CreateTextFont();  // one for the program's whole run
    if (!text || length <= 0) return length == 0;
    const int wideLength = MultiByteToWideChar(kGbkCodePage, 0, text, length, nullptr, 0);
    std::vector<wchar_t> wide(std::size_t(wideLength) + 1);
    MultiByteToWideChar(kGbkCodePage, 0, text, length, wide.data(), wideLength);
    const HGDIOBJ previous = SelectObject(hdc, font);
    const BOOL drawn = TextOutW(hdc, x, y, wide.data(), wideLength);
    SelectObject(hdc, previous);
    return drawn;
}

}  // namespace platform::win32
