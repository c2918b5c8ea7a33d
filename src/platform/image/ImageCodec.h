#pragma once
// Decoding and encoding image files: PNG through libpng.
//
// DecodeImage looks at the content, never at a file name: PNG is recognised by its 8-byte signature,
// so a download saved as "face.jpg" that holds PNG bytes decodes. Anything that is not PNG (JPEG,
// GIF, text, an HTML error page, nothing at all) is an error saying it is not an image we can read.
//
// Every PNG colour type and bit depth is accepted (grey, palette, transparency chunks, 16-bit,
// interlaced) and comes out as premultiplied ARGB32 (see Image.h). Gamma and colour-profile chunks
// are ignored (values are used as stored, as everywhere in the renderer). Width and height are
// checked against ImageLimits before any pixel memory is allocated, so a tiny file that claims to
// be 100000 x 100000 costs nothing.
//
// Errors (corrupt, truncated, zero-size, over the limits, CRC mismatches) come back as a Result with
// a message; decoding never crashes, throws or leaks.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/base/Result.h"
#include "platform/image/Image.h"

namespace bw {

struct ImageLimits {
  int maxWidth = 8192;   // pixels
  int maxHeight = 8192;  // pixels
};

// Decodes PNG bytes. The bytes are only read during the call.
Result<Image> DecodeImage(std::span<const uint8_t> bytes, ImageLimits limits = {});

// Encodes as an 8-bit RGBA PNG, undoing premultiplication (transparent pixels are written as
// transparent black). An empty image is an error: PNG cannot hold 0 x 0.
Result<std::vector<uint8_t>> EncodePng(const Image& image);
// Encodes as an 8-bit RGB PNG without alpha (photos): each pixel's colour as drawn over black.
// Equal images give equal bytes.
Result<std::vector<uint8_t>> EncodePngRgb(const Image& image);

// Reads a whole file and decodes it by content. The message names the file on failure.
Result<Image> ReadImageFile(const std::filesystem::path& file, ImageLimits limits = {});

// Encodes and writes a PNG file atomically: the bytes go to a temporary file beside the target,
// which is then renamed over it, so a failure never leaves a half-written picture behind.
// The folder must exist.
Status WritePngFile(const std::filesystem::path& file, const Image& image);

}  // namespace bw
