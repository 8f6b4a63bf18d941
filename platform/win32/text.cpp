// The game's texts: code page 936 byte strings, converted to UTF-16 so that they read
// right whatever the system's ANSI code page, in a font that has the Chinese glyphs,
// drawn by GDI onto the field's pixels.
#include "platform/win32/backend.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/win32/drawing_handles.h"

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

std::vector<wchar_t> FromGbk(const char* text, int length) {
    std::vector<wchar_t> wide(std::size_t(MultiByteToWideChar(kGbkCodePage, 0, text, length, nullptr, 0)));
    MultiByteToWideChar(kGbkCodePage, 0, text, length, wide.data(), int(wide.size()));
    return wide;
}

HFONT TextFont() {
    static const HFONT font = CreateTextFont();  // one for the program's whole run
    return font;
}

// A picture GDI draws a text on, over a copy of the pixels it goes onto; it grows to the
// largest text drawn.
class Scratch {
public:
    HDC Surface() const { return m_dc; }
    // Room for `width` x `height` pixels, seen as a picture of that size.
    Pixels Fit(int width, int height) {
        if (width > m_width || height > m_height) {
            m_width = std::max(width, m_width);
            m_height = std::max(height, m_height);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = m_width;
            info.bmiHeader.biHeight = -m_height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            const HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            SelectObject(m_dc, made);
            if (m_bitmap) DeleteObject(m_bitmap);
            m_bitmap = made;
            m_bits = static_cast<Pixel*>(bits);
        }
        return {m_bits, width, height, m_width};
    }

private:
    HDC m_dc = CreateCompatibleDC(nullptr);
    HBITMAP m_bitmap = nullptr;
    Pixel* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace

BOOL DrawGbkText(const Pixels& target, int x, int y, const char* text, int length, COLORREF textColor,
                 COLORREF backColor, bool opaque) {
    static Scratch scratch;  // one for the program's whole run
    const HFONT font = TextFont();
    if (!text || length <= 0) return length == 0;
    const std::vector<wchar_t> wide = FromGbk(text, length);
    const int wideLength = int(wide.size());
    const HDC hdc = scratch.Surface();
    SelectObject(hdc, font);
    SIZE extent{};
    GetTextExtentPoint32W(hdc, wide.data(), wideLength, &extent);
    // The text's cells, and room either side for what a bold face draws beyond them.
    const Box box = ClipTo(target, {x - extent.cy, y, int(extent.cx + 2 * extent.cy), int(extent.cy)});
    if (box.w <= 0 || box.h <= 0) return TRUE;
    const Pixels under = scratch.Fit(box.w, box.h);
    CopyBox(under, 0, 0, target, box);
    SetBkMode(hdc, opaque ? OPAQUE : TRANSPARENT);
    SetTextColor(hdc, textColor);
    SetBkColor(hdc, backColor);
    const BOOL drawn = TextOutW(hdc, x - box.x, y - box.y, wide.data(), wideLength);
    GdiFlush();  // before the pixels are read
    CopyBox(target, box.x, box.y, under, {0, 0, box.w, box.h});
    return drawn;
}

}  // namespace platform::win32

namespace platform {

int MeasureGbkText(const char* text, int length) {
    if (!text || length <= 0) return 0;
    const std::vector<wchar_t> wide = win32::FromGbk(text, length);
    HDC hdc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(hdc, win32::TextFont());
    SIZE extent{};
    GetTextExtentPoint32W(hdc, wide.data(), int(wide.size()), &extent);
    SelectObject(hdc, previous);
    DeleteDC(hdc);
    return extent.cx;
}

}  // namespace platform
