// A picture as the bytes of a PNG file, for screenshots and bug reports: 8-bit RGB, every
// row unfiltered. The backend saves them (platform/png.h) with the compression it has.
#pragma once

#include <vector>

#include "platform/common/pixels.h"

namespace platform {

using Bytes = std::vector<unsigned char>;

// The zlib stream of `raw`; empty when it cannot be made.
using ZlibStream = Bytes (*)(const Bytes& raw);

// The file's bytes; empty when there is no picture or `zlib` fails.
Bytes EncodePng(const Pixels& pixels, ZlibStream zlib);

// A zlib stream of stored blocks, where the system has no compression library: bigger
// files, the same picture.
Bytes StoredZlib(const Bytes& raw);

}  // namespace platform
