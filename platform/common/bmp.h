// Pictures in the BMP format, as the resources embed them: uncompressed, 24 or 32 bits a
// pixel, bottom-up or top-down. 32-bit pictures keep their alpha when they carry a mask
// for it (a V4 or V5 header), as icons do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/common/pixels.h"

namespace platform {

// The picture in `data`, 0xAARRGGBB (alpha 0xFF where the file has none, 0 in the top byte
// when `withAlpha` is false); nothing when it is not a picture this can read.
std::optional<OwnedPixels> DecodeBmp(const std::uint8_t* data, std::size_t size, bool withAlpha);

}  // namespace platform
