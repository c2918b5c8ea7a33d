/*
 * Turns PNG bytes into premultiplied pixels and back through libpng's callbacks, with file reading
 * and writing on top. Decoding checks the signature, reads the header, tests the size, allocates
 * the image, lets libpng write RGBA bytes straight into it and then converts them in place.
 * Encoding goes one row at a time through a scratch buffer into a growing vector. When libpng
 * fails, the error callback leaves its text in the PngSession and jumps back into the helper then
 * running, which returns false so that its caller can build an error from that text.
 */
#include "platform/image/ImageCodec.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bw {
namespace {

// libpng reports errors by longjmp. longjmp must not cross a frame with live C++ objects, so every
// function below that calls setjmp holds only trivially destructible locals; vectors and the
// libpng structs are owned by the caller's frame and outlive the jump.

struct PngSession {
  char message[200] = "";
};

// libpng requires its error callback not to return, so this ends in a jump to the setjmp of the
// helper now running. The text is copied first, cut to 199 characters, because it may live in a
// frame that the jump discards.
void OnPngError(png_structp png, png_const_charp text) {
  auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
  std::snprintf(session->message, sizeof session->message, "%s", text ? text : "unknown libpng error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {
  // Warnings (odd colour profiles, ancillary CRC errors) do not stop decoding and say nothing the
  // player or the developer can act on.
}

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  // position never passes size, so the subtraction cannot wrap; testing position + length instead
  // could overflow for a huge length.
  if (length > source->size - source->position) png_error(png, "the data ends early (truncated file)");
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
}

struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on each return path of DecodeImage, including the one where the info struct could not be
  // created; info is then null and only the read struct is released.
  ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  return true;
}

// Sets up the conversion to 8-bit RGBA and reads every row (and the chunks after the pixels, so a
// file cut short after its last row is still reported as truncated).
bool ReadPixels(png_structp png, png_infop info, png_bytep* rows, size_t expectedRowBytes) {
  // The jump target is set again because the one from ReadHeader belongs to a frame that has
  // already returned, and jumping into it would be undefined behaviour.
  if (setjmp(png_jmpbuf(png))) return false;
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Gives rows without alpha an opaque fourth byte, so a 100 pixel wide RGB row takes 400 bytes
  // instead of 300. Rows that already carry alpha, from the file or from tRNS, are left as they
  // are.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the png_set_ calls: it applies them to info, and the row size checked next is the
  // size after conversion.
  png_read_update_info(png, info);
  // The row pointers lead into the image's own memory, so a longer row than the stride would
  // overwrite the next row or run past the end of the last one.
  if (png_get_rowbytes(png, info) != expectedRowBytes)
    png_error(png, "unexpected row layout after conversion");
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// Picks the wording of the error message and nothing else, since the caller has already rejected
// the data. Each prefix test checks the length first, so input shorter than a signature falls
// through to a later answer.
const char* DescribeNonPng(std::span<const uint8_t> b) {
  auto starts = [&](std::initializer_list<uint8_t> sig) {
    return b.size() >= sig.size() && std::equal(sig.begin(), sig.end(), b.begin());
  };
  if (b.empty()) return "no data";
  if (starts({0xFF, 0xD8, 0xFF})) return "JPEG data (only PNG is supported)";
  if (starts({'G', 'I', 'F', '8'})) return "GIF data (only PNG is supported)";
  if (starts({'R', 'I', 'F', 'F'})) return "RIFF/WebP data (only PNG is supported)";
  if (starts({'<'})) return "text or markup, not pixels";
  return "no PNG signature";
}

struct MemorySink {
  std::vector<uint8_t>* out;
};

void WriteToMemory(png_structp png, png_bytep data, size_t length) {
  auto* sink = static_cast<MemorySink*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    sink->out->insert(sink->out->end(), data, data + length);
  } catch (...) {
    // The failure is noted here and reported after the handler has ended, because png_error jumps,
    // and a jump out of a catch block would skip the clean-up of the caught exception.
    ok = false;
  }
  if (!ok) png_error(png, "out of memory while encoding");
}

void FlushMemory(png_structp) {}

struct WriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Image and buffer come in as pointers owned by Encode, so nothing with a destructor lives in this
// frame. rowBuffer must hold width times 4 bytes, which also covers the 3-byte layout.
bool WriteRows(png_structp png, png_infop info, const Image* image, uint8_t* rowBuffer, bool withAlpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  int width = image->Width();
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(image->Height()), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t channels = withAlpha ? 4 : 3;
  for (int y = 0; y < image->Height(); ++y) {
    const uint32_t* src = image->Row(y);
    for (int x = 0; x < width; ++x) {
      uint32_t p = src[x];
      uint8_t* d = rowBuffer + size_t(x) * channels;
      if (withAlpha) {
        uint8_t a = PixelA(p);
        // Eight-bit premultiplied colour loses precision: a straight 200 at alpha 128 is held as
        // 100 and is written back as (100 * 255 + 64) / 128 = 199.
        d[0] = UnmultiplyAlpha(PixelR(p), a);
        d[1] = UnmultiplyAlpha(PixelG(p), a);
        d[2] = UnmultiplyAlpha(PixelB(p), a);
        d[3] = a;
      } else {
        // Premultiplied colour is the colour over black, which is what an opaque copy shows.
        d[0] = PixelR(p);
        d[1] = PixelG(p);
        d[2] = PixelB(p);
      }
    }
    png_write_row(png, rowBuffer);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Result<Image> DecodeImage(std::span<const uint8_t> bytes, ImageLimits limits) {
  // The length test comes first because png_sig_cmp reads eight bytes. The signature is not
  // consumed: the source below starts at position 0 and libpng reads it again.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return MakeError(std::string("not an image: ") + DescribeNonPng(bytes));
  }
  // Declared before the struct holder so that it outlives the libpng structs, which keep a pointer
  // to it for OnPngError.
  PngSession session;
  ReadStructs s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
  if (!s.png) return MakeError("PNG decoder could not start (out of memory)");
  s.info = png_create_info_struct(s.png);
  if (!s.info) return MakeError("PNG decoder could not start (out of memory)");
  MemorySource source{bytes.data(), bytes.size(), 0};
  png_set_read_fn(s.png, &source, ReadFromMemory);

  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(s.png, s.info, &width, &height)) {
    return MakeError(std::string("corrupt PNG: ") + session.message);
  }
  if (width == 0 || height == 0) return MakeError("corrupt PNG: zero width or height");
  // A negative limit is raised to 0 before the cast; cast directly it would become a huge unsigned
  // number and let large images through. Passing this test also means both sides fit in an int.
  if (width > png_uint_32(std::max(limits.maxWidth, 0)) ||
      height > png_uint_32(std::max(limits.maxHeight, 0))) {
    return MakeError("PNG is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, over the " +
                     std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight) + " limit");
  }

  Image image(static_cast<int>(width), static_cast<int>(height));
  std::vector<png_bytep> rows(height);
  auto* base = reinterpret_cast<png_bytep>(image.Pixels());
  // Each entry points at the start of one image row, so libpng decodes into the final memory and
  // no second pixel buffer is needed.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + size_t(y) * image.Stride();
  if (!ReadPixels(s.png, s.info, rows.data(), size_t(image.Stride()))) {
    return MakeError(std::string("corrupt PNG: ") + session.message);
  }

  // The rows hold R, G, B, A bytes; turn each into a premultiplied native pixel in place.
  uint32_t* pixels = image.Pixels();
  size_t count = size_t(width) * height;
  for (size_t i = 0; i < count; ++i) {
    uint8_t px[4];
    // The four bytes are copied out first because the result overwrites the same place. R, G, B, A
    // of 200, 100, 50, 128 become 100, 50, 25 at alpha 128, stored as 0x80643219.
    std::memcpy(px, &pixels[i], 4);
    pixels[i] = PackPremultiplied(px[0], px[1], px[2], px[3]);
  }
  return image;
}

namespace {

Result<std::vector<uint8_t>> Encode(const Image& image, bool withAlpha) {
  if (image.Empty()) return MakeError("cannot encode an empty image as PNG");
  PngSession session;
  WriteStructs s;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
  if (!s.png) return MakeError("PNG encoder could not start (out of memory)");
  s.info = png_create_info_struct(s.png);
  if (!s.info) return MakeError("PNG encoder could not start (out of memory)");
  std::vector<uint8_t> out;
  // A starting guess of half a byte per pixel plus 1024, so 100 x 100 reserves 6024 bytes. It only
  // saves regrowth; the vector still grows when the output is larger.
  out.reserve(size_t(image.Width()) * image.Height() / 2 + 1024);
  MemorySink sink{&out};
  png_set_write_fn(s.png, &sink, WriteToMemory, FlushMemory);
  std::vector<uint8_t> rowBuffer(size_t(image.Stride()));
  if (!WriteRows(s.png, s.info, &image, rowBuffer.data(), withAlpha)) {
    return MakeError(std::string("PNG encoding failed: ") + session.message);
  }
  return out;
}

}  // namespace

Result<std::vector<uint8_t>> EncodePng(const Image& image) { return Encode(image, true); }
Result<std::vector<uint8_t>> EncodePngRgb(const Image& image) { return Encode(image, false); }

Result<Image> ReadImageFile(const std::filesystem::path& file, ImageLimits limits) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError("cannot open image file " + file.string());
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // Far beyond any PNG within the pixel limits; a bigger file is not one of ours.
  constexpr std::streamoff kMaxFileBytes = std::streamoff(512) << 20;
  // tellg gives -1 on failure, which has to be caught before the cast to size_t below turns it
  // into an enormous allocation.
  if (size < 0) return MakeError("cannot read image file " + file.string());
  if (size > kMaxFileBytes) return MakeError("image file " + file.string() + " is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A zero-length file skips the read and goes on to DecodeImage, which reports it as "no data".
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return MakeError("cannot read image file " + file.string());
  }
  Result<Image> image = DecodeImage(bytes, limits);
  if (!image) return MakeError(file.string() + ": " + image.message());
  return image;
}

Status WritePngFile(const std::filesystem::path& file, const Image& image) {
  Result<std::vector<uint8_t>> bytes = EncodePng(image);
  if (!bytes) return MakeError(file.string() + ": " + bytes.message());
  std::filesystem::path temp = file;
  // The process id keeps two processes that write the same target from sharing a temporary file.
  // Staying in the target's folder keeps the rename within one file system.
  temp += ".tmp-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return MakeError("cannot write " + file.string() + ": " + std::strerror(errno));
  // Each later step runs its call before looking at ok, so the file is flushed, synced and closed
  // even after a failed write.
  bool ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
  ok = std::fflush(f) == 0 && ok;
  // The data is forced to disk before the rename, so that a crash soon afterwards does not leave
  // the final name on a file whose contents had not arrived.
  ok = ::fsync(::fileno(f)) == 0 && ok;
  int savedErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return MakeError("cannot write " + file.string() + ": " + std::strerror(savedErrno));
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    // The target still has its old content at this point; just the temporary file is removed, and
    // a failure to do so is ignored in favour of the rename error.
    std::filesystem::remove(temp, ignored);
    return MakeError("cannot write " + file.string() + ": " + ec.message());
  }
  return Ok();
}

}  // namespace bw
