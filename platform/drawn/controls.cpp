/*
 * Paints a dialog template's icons, static texts and push buttons into a picture, and tells which
 * button lies at a point or is the default. Positions come from ControlBox, which turns dialog
 * units into pixels, so painting and hit testing agree on where a control lies. PaintControls
 * fills the background, then goes through the items in template order, drawing boxes straight into
 * the pixels and text through a DC over those same pixels.
 */
#include "platform/drawn/controls.h"

#include <algorithm>

#include "platform/common/gdi_objects.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/resources.h"

namespace platform {
namespace {

constexpr Pixel kButtonColor = PixelOf(225, 225, 225);
constexpr Pixel kPressedButtonColor = PixelOf(204, 228, 247);
constexpr Pixel kButtonBorder = PixelOf(173, 173, 173);
constexpr Pixel kDefaultButtonBorder = PixelOf(0, 120, 215);
constexpr COLORREF kDialogTextColor = RGB(0, 0, 0);

// How wide a label is drawn, without the "&" that marks its mnemonic.
int ControlTextWidth(const char* text, bool prefix) {
    const MnemonicText m = prefix ? StripMnemonic(text) : MnemonicText{text, -1, 0};
    return MeasureUtf8Text(m.text.c_str(), int(m.text.size()));
}

// A label, "&" marking the underlined character unless the control says otherwise.
void DrawControlText(HDC hdc, int x, int y, const char* text, bool prefix) {
    // With `prefix` off the text is drawn as it stands, and the offset of -1 skips the underline
    // below.
    const MnemonicText m = prefix ? StripMnemonic(text) : MnemonicText{text, -1, 0};
    DrawUtf8Text(hdc, x, y, m.text.c_str(), int(m.text.size()));
    if (m.offset < 0) return;
    const int before = MeasureUtf8Text(m.text.c_str(), m.offset);
    const int width = MeasureUtf8Text(m.text.c_str() + m.offset, m.length);
    // The underline takes the last row of the text line. It is one pixel narrower than the
    // character, but never vanishes: a width of 7 gives 6, a width of 1 gives 1.
    FillBox(PixelsOf(hdc), {x + before, y + TextLineHeight() - 1, std::max(width - 1, 1), 1}, PixelOf(kDialogTextColor));
}

// The part of `pixels` inside `box`, with its own origin at the box's top-left.
Pixels Within(const Pixels& pixels, Box box) {
    // Clipping comes first, as the row and column taken next must lie in the picture. The pitch
    // stays the whole picture's, because the rows are still that far apart in memory.
    box = ClipTo(pixels, box);
    return {pixels.Row(box.y) + box.x, box.w, box.h, pixels.pitch};
}

void PaintButton(const Pixels& client, HDC hdc, const DialogItemTemplate& item, bool focused, bool isDefault,
                 bool pressed) {
    const Box r = ControlBox(item);
    FillBox(client, r, pressed ? kPressedButtonColor : kButtonColor);
    FrameBox(client, r, isDefault ? kDefaultButtonBorder : kButtonBorder);
    if (isDefault) FrameBox(client, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kDefaultButtonBorder);
    const int w = ControlTextWidth(item.text, true);
    // The label is centred: 31 pixels of text in a button 75 wide start 22 from its left. A label
    // wider than its button sticks out at both sides.
    DrawControlText(hdc, r.x + (r.w - w) / 2, r.y + (r.h - TextLineHeight()) / 2, item.text, true);
    if (focused) DrawFocusBox(client, {r.x + 3, r.y + 3, r.w - 6, r.h - 6});
}

}  // namespace

Box ControlBox(const DialogItemTemplate& item) {
    return {DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.cx),
            DialogUnitsToPixelsY(item.cy)};
}

int ButtonAt(const DialogTemplate& dialog, int x, int y) {
    int hit = 0;
    for (const DialogItemTemplate& item : dialog.items) {
        // There is no early return: where buttons overlap, the last in the template wins, which is
        // also the one painted on top.
        if (item.controlClass == ControlClass::Button && ControlBox(item).Contains(x, y)) hit = item.id;
    }
    return hit;
}

int DefaultCommand(const DialogTemplate& dialog) {
    for (const DialogItemTemplate& item : dialog.items) {
        // The first button with the style wins, in template order.
        if (item.controlClass == ControlClass::Button && (item.style & BS_DEFPUSHBUTTON)) return item.id;
    }
    return IDOK;
}

void PaintControls(const Pixels& client, const DialogTemplate& dialog, int focus, int pressed) {
    FillBox(client, {0, 0, client.width, client.height}, kDialogColor);
    HDC hdc = CreatePixelsDC(client);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, kDialogTextColor);
    for (const DialogItemTemplate& item : dialog.items) {
        const Box r = ControlBox(item);
        // The low five bits of a static control's style hold its type; flags such as SS_NOPREFIX
        // lie above them and are masked off.
        if (item.controlClass == ControlClass::Static && (item.style & 0x1F) == SS_ICON) {
            HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(item.icon));
            DrawIcon(hdc, r.x, r.y, icon);
            DestroyIcon(icon);
        } else if (item.controlClass == ControlClass::Static) {
            // A static control's text is cut at its sides; our font is taller than the
            // line the template allows for, so not at its foot.
            const Pixels inside = Within(client, {r.x, r.y, r.w, std::max(r.h, TextLineHeight())});
            HDC clipped = CreatePixelsDC(inside);
            SetBkMode(clipped, TRANSPARENT);
            SetTextColor(clipped, kDialogTextColor);
            const bool prefix = !(item.style & SS_NOPREFIX);
            // Right-aligned text ends at the control's right edge. When it is too wide, x goes
            // negative and its beginning is cut: 60 pixels of text in a width of 50 start at -10.
            const int x = (item.style & 0x1F) == SS_RIGHT ? r.w - ControlTextWidth(item.text, prefix) : 0;
            // `inside` begins at the client area's edge when the control begins before it, so a
            // negative r.x or r.y is added back: with r.x = -4 the text starts 4 pixels left of
            // the visible part.
            DrawControlText(clipped, std::min(r.x, 0) + x, std::min(r.y, 0), item.text, prefix);
            DeleteDC(clipped);
        } else {
            // The focused push button is the one Enter presses, and looks it.
            const int index = int(&item - dialog.items.data());
            const bool focused = index == focus;
            // Once a control has the focus, the template's style no longer counts, so a
            // BS_DEFPUSHBUTTON button loses its default border while another control is focused.
            const bool isDefault = focus >= 0 ? focused : (item.style & BS_DEFPUSHBUTTON) != 0;
            PaintButton(client, hdc, item, focused, isDefault, pressed == item.id);
        }
    }
    DeleteDC(hdc);
}

}  // namespace platform
