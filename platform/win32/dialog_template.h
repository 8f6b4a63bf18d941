// Dialog templates as the system's dialog manager reads them. Only platform/win32/
// includes this header.
#pragma once

#include "platform/win32/backend.h"

#include <vector>

namespace platform::win32 {

// Dialog template `id`: the resource script's, else the one the program registered
// (platform/templates.h), laid out in `storage`. Null when there is neither.
const void* FindTemplate(UINT id, std::vector<WORD>& storage);

// The template in `words` made `factor` times as large: its font's size is multiplied,
// and with it the dialog unit, so that the whole dialog grows with the field it stands
// over. Only the extended form (DIALOGEX, and ours) has a font to grow.
void ScaleTemplate(std::vector<WORD>& words, int factor);

// The size, in dialog units, and control count of a dialog template.
void ReadTemplateSize(const void* data, short* cx, short* cy, WORD* controls);

}  // namespace platform::win32
