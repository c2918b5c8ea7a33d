/*
 * Checks the PNG codec in both directions between file bytes and premultiplied ARGB images.
 * Fixtures are built in memory by a small libpng writer, and damaged ones are made by editing
 * those bytes, with the chunk CRC repaired where a later check is meant to catch the fault.
 * Decoded pixels are compared with values built by Px or written out as literals. Encoding is
 * checked by a round trip and again through libpng's own reader, because a round trip alone would
 * hide an error that cancels itself out. The last tests cover files on disk and the wording of
 * failures.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <optional>

#include "../../support/TempDir.h"
#include "platform/image/ImageCodec.h"

namespace bw {
namespace {

// --- A raw libpng writer, so fixtures cover colour types and depths our encoder never writes. ---

struct RawPng {
  int width = 1, height = 1;
  int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<uint8_t> samples;           // packed rows, as libpng expects them
  std::vector<png_color> palette;         // for palette images
  std::vector<uint8_t> paletteAlpha;      // tRNS for palette images
  std::optional<png_color_16> trnsColor;  // tRNS for grey / RGB images
};

// The samples must hold height rows of equal packed length, because WriteRaw finds the row length
// by division. Interlacing is not a parameter; a test sets it on the result.
RawPng Raw(int width, int height, int colorType, int bitDepth, std::vector<uint8_t> samples,
           std::vector<png_color> palette = {}, std::vector<uint8_t> paletteAlpha = {},
           std::optional<png_color_16> trnsColor = std::nullopt) {
  RawPng p;
  p.width = width, p.height = height, p.colorType = colorType, p.bitDepth = bitDepth;
  p.samples = std::move(samples);
  p.palette = std::move(palette);
  p.paletteAlpha = std::move(paletteAlpha);
  p.trnsColor = trnsColor;
  return p;
}

// Write callback for libpng. The io pointer is the vector WriteRaw registered, and the output
// arrives in many pieces, so each call appends.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng reports an error by jumping back to the setjmp below, which skips destructors. That is
// why this is a function of its own holding just pointers and plain values, while the vectors live
// in WriteRaw. WriteRaw also frees the libpng structs, whether this returns true or false.
bool WriteRawInner(png_structp png, png_infop info, const RawPng* spec, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, spec->width, spec->height, spec->bitDepth, spec->colorType,
               spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The optional chunks must be set before png_write_info, which writes out what comes ahead of
  // the image data.
  if (!spec->palette.empty()) png_set_PLTE(png, info, spec->palette.data(), int(spec->palette.size()));
  if (!spec->paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec->paletteAlpha.data(), int(spec->paletteAlpha.size()), nullptr);
  }
  if (spec->trnsColor) {
    png_color_16 c = *spec->trnsColor;
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  png_write_info(png, info);
  if (spec->bitDepth == 16) png_set_swap(png);  // our sample bytes are little-endian 16-bit values
  // Takes all rows at once and runs the interlace passes itself, so Adam7 needs no extra code
  // here.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

std::vector<uint8_t> WriteRaw(const RawPng& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  // Works for packed depths too: the 8 pixel wide 1-bit case has 1 sample byte and 1 row, so 1
  // byte a row. The height must not be zero.
  size_t rowBytes = spec.samples.size() / size_t(spec.height);
  std::vector<png_bytep> rows(size_t(spec.height));
  for (int y = 0; y < spec.height; ++y)
    rows[size_t(y)] = const_cast<uint8_t*>(spec.samples.data()) + y * rowBytes;
  bool ok = WriteRawInner(png, info, &spec, rows.data());
  png_destroy_write_struct(&png, &info);
  // Checked after the structs are freed, so a failed write leaks nothing.
  EXPECT_TRUE(ok) << "test fixture writer failed";
  return out;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The PNG chunk CRC (ISO 3309), bit by bit: fixtures are tiny.
uint32_t Crc32(const uint8_t* data, size_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the constant is
    // mixed in just for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG chunk layout helpers for hand-made corrupt files.
void PutBE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // Most significant byte first, as PNG stores its integers. Overwrites in place, so b must
  // already reach at + 4.
  b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}
// Rewrites the IHDR size (at the start of every PNG) and fixes its CRC, so only the size is wrong.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // The 8 signature bytes, 4 length bytes and 4 type bytes put the width at offset 16 and the
  // height at 20.
  PutBE32(png, 16, width);
  PutBE32(png, 20, height);
  // A chunk's CRC covers its type and data but not its length, so it starts at offset 12 and spans
  // 17 bytes, ending at 29 where the CRC itself is stored.
  uint32_t crc = Crc32(png.data() + 12, 17);  // "IHDR" + 13 data bytes
  PutBE32(png, 29, crc);
  return png;
}

// Decoded pixel as premultiplied ARGB, via its straight RGBA.
uint32_t Px(int r, int g, int b, int a) {
  return PackPremultiplied(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}

struct DecodeCase {
  const char* name;
  RawPng png;
  std::vector<uint32_t> expected;  // row-major
};

// Runs one test body over the table of source formats below, with the case name as the test name.
class DecodeFormats : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFormats, ComesOutAsPremultipliedArgb) {
  const DecodeCase& c = GetParam();
  Result<Image> image = DecodeImage(WriteRaw(c.png));
  ASSERT_TRUE(image.ok()) << image.message();
  // The size has to match before the loop, which indexes the expected pixels by the fixture's
  // width.
  ASSERT_EQ(image->Width(), c.png.width);
  ASSERT_EQ(image->Height(), c.png.height);
  for (int y = 0; y < c.png.height; ++y)
    for (int x = 0; x < c.png.width; ++x)
      EXPECT_EQ(image->At(x, y), c.expected[size_t(y * c.png.width + x)]) << "pixel " << x << "," << y;
}

// Some cases need working out. In grey1 the top bit is the leftmost pixel, so 0b10100000 makes
// pixels 0 and 2 white, and a set bit widens to 255. In grey8_trns the grey value 9 is marked
// transparent, so that pixel becomes 0 while its neighbour 10 stays opaque. In palette_trns the
// alpha list covers two of the three entries, and the entry beyond it is opaque.
INSTANTIATE_TEST_SUITE_P(
    Png, DecodeFormats,
    ::testing::Values(
        DecodeCase{"rgba8",
                   Raw(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0, 0, 255, 200, 100, 50, 128}),
                   {Px(255, 0, 0, 255), Px(200, 100, 50, 128)}},
        DecodeCase{"rgb8",
                   Raw(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252}),
                   {Px(1, 2, 3, 255), Px(250, 251, 252, 255)}},
        DecodeCase{
            "grey8", Raw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 77}), {Px(0, 0, 0, 255), Px(77, 77, 77, 255)}},
        DecodeCase{
            "grey_alpha8", Raw(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 64}), {Px(200, 200, 200, 64)}},
        DecodeCase{"grey1",
                   Raw(8, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}),
                   {Px(255, 255, 255, 255), Px(0, 0, 0, 255), Px(255, 255, 255, 255), Px(0, 0, 0, 255),
                    Px(0, 0, 0, 255), Px(0, 0, 0, 255), Px(0, 0, 0, 255), Px(0, 0, 0, 255)}},
        DecodeCase{"grey8_trns",
                   Raw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {9, 10}, {}, {}, png_color_16{0, 0, 0, 0, 9}),
                   {0u, Px(10, 10, 10, 255)}},
        DecodeCase{"palette_trns",
                   Raw(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, {{255, 0, 0}, {0, 255, 0}, {10, 20, 30}},
                       {0, 128}),
                   {0u, Px(0, 255, 0, 128), Px(10, 20, 30, 255)}},
        // 16-bit samples (little-endian here) scale to 8 bits with rounding: 0x8080 -> 0x80, 0xFFFF -> 0xFF.
        DecodeCase{"rgba16",
                   Raw(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x80, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
                   {Px(0x80, 0, 0xFF, 0xFF)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeImage, InterlacedMatchesProgressiveOrder) {
  // Neither 9 nor 7 is a multiple of 8, so the 8x8 interlace pattern is cut off at the right and
  // bottom edges.
  RawPng spec = Raw(9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, {});
  // The samples change from pixel to pixel, so a pixel put in the wrong place shows up as a
  // difference.
  for (int i = 0; i < 9 * 7; ++i) {
    spec.samples.insert(spec.samples.end(),
                        {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 4)});
  }
  Result<Image> plain = DecodeImage(WriteRaw(spec));
  spec.interlaced = true;
  Result<Image> interlaced = DecodeImage(WriteRaw(spec));
  ASSERT_TRUE(plain.ok() && interlaced.ok());
  EXPECT_EQ(*plain, *interlaced);
  // Comparing the two decodes would miss a mistake they share, so the last pixel is checked by
  // value. Its index is 6 * 9 + 8 = 62, and 62 * 7 = 434 wraps to 178 in a byte.
  EXPECT_EQ(plain->At(8, 6), Px(62 * 3, 255 - 62, (62 * 7) & 0xFF, (62 * 4) & 0xFF));
}

// Fixtures written by Python's zlib, not libpng (see tests/data/image).
TEST(DecodeImage, ReadsFilesFromAnotherEncoder) {
  // BW_TEST_DATA has to be defined by the build as the path of the test data folder.
  Result<Image> rgba = ReadImageFile(std::filesystem::path(BW_TEST_DATA) / "image/rgba_4x4.png");
  ASSERT_TRUE(rgba.ok()) << rgba.message();
  EXPECT_EQ(rgba->At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(rgba->At(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(rgba->At(1, 1), 0x80008000u);  // green at alpha 128: 255 * 128 / 255
  EXPECT_EQ(rgba->At(2, 2), 0u);
  EXPECT_EQ(rgba->At(1, 3), Px(200, 200, 200, 85));
  Result<Image> palette = ReadImageFile(std::filesystem::path(BW_TEST_DATA) / "image/palette_3x2.png");
  ASSERT_TRUE(palette.ok()) << palette.message();
  EXPECT_EQ(palette->At(0, 0), 0u);
  EXPECT_EQ(palette->At(1, 0), Px(0, 128, 128, 255));
  EXPECT_EQ(palette->At(0, 1), Px(255, 165, 0, 128));
}

TEST(DecodeImage, SniffsContentNotTheFileName) {
  test::TempDir dir;
  Image image(3, 2);
  image.Fill(Px(10, 20, 30, 255));
  // PNG bytes are written under a .jpg name and must still read back as PNG.
  ASSERT_TRUE(WritePngFile(dir / "photo.jpg", image).ok());
  Result<Image> back = ReadImageFile(dir / "photo.jpg");
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(*back, image);

  // The reverse case: the name says PNG but the content is text. The message must give both the
  // reason and the file.
  test::WriteText(dir / "page.png", "<html>Not Found</html>");
  Result<Image> html = ReadImageFile(dir / "page.png");
  ASSERT_FALSE(html.ok());
  EXPECT_NE(html.message().find("not an image"), std::string::npos) << html.message();
  EXPECT_NE(html.message().find("page.png"), std::string::npos) << html.message();
}

struct BadInput {
  const char* name;
  std::vector<uint8_t> bytes;
  // A part of the message, so the rest of the wording can change without breaking the test.
  const char* messagePart;
};

// A valid 4x4 RGBA image, 4 * 4 * 4 = 64 samples, that the damaged and truncated fixtures start
// from.
std::vector<uint8_t> SmallPng() {
  RawPng spec = Raw(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, std::vector<uint8_t>(64, 0x7F));
  return WriteRaw(spec);
}

// fixCrc picks the check that meets the damage. With false the stored CRC no longer matches the
// chunk; with true it matches, and the fault is left for decompression to find.
std::vector<uint8_t> CorruptIdat(bool fixCrc) {
  std::vector<uint8_t> png = SmallPng();
  // Chunks start after the signature: find IDAT and damage its compressed stream.
  for (size_t i = 8; i + 8 < png.size();) {
    uint32_t len =
        uint32_t(png[i]) << 24 | uint32_t(png[i + 1]) << 16 | uint32_t(png[i + 2]) << 8 | png[i + 3];
    if (std::memcmp(&png[i + 4], "IDAT", 4) == 0) {
      // The first two bytes are the zlib header and stay intact, so the stream still looks valid
      // at its start. XOR with a nonzero value changes each byte it touches.
      for (uint32_t k = 2; k < len; ++k) png[i + 8 + k] ^= 0x5A;
      // The CRC covers the 4 type bytes and the data, and sits right after the data.
      if (fixCrc) PutBE32(png, i + 8 + len, Crc32(&png[i + 4], len + 4));
      return png;
    }
    // Skips the data plus 12 bytes of length, type and CRC.
    i += 12 + len;
  }
  ADD_FAILURE() << "no IDAT in fixture";
  return png;
}

class DecodeRejects : public ::testing::TestWithParam<BadInput> {};

TEST_P(DecodeRejects, WithAClearMessage) {
  const BadInput& c = GetParam();
  Result<Image> image = DecodeImage(c.bytes);
  ASSERT_FALSE(image.ok());
  EXPECT_NE(image.message().find(c.messagePart), std::string::npos) << image.message();
}

// The three size cases go through WithHeaderSize, so their CRC is right and the size itself must
// be what gets refused. 8193 is one past the default limit in one direction. JPEG data is refused
// by name, not as an unknown file.
INSTANTIATE_TEST_SUITE_P(
    Png, DecodeRejects,
    ::testing::Values(BadInput{"empty", {}, "not an image"},
                      BadInput{"text", {'h', 'e', 'l', 'l', 'o'}, "not an image"},
                      BadInput{"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}, "JPEG"},
                      BadInput{"signature_only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "truncated"},
                      BadInput{"zero_width", WithHeaderSize(SmallPng(), 0, 4), "corrupt PNG"},
                      BadInput{"huge", WithHeaderSize(SmallPng(), 100000, 100000),
                               "over the 8192x8192 limit"},
                      BadInput{"too_wide", WithHeaderSize(SmallPng(), 8193, 1), "limit"},
                      BadInput{"idat_crc", CorruptIdat(false), "corrupt PNG"},
                      BadInput{"idat_zlib", CorruptIdat(true), "corrupt PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeImage, EveryTruncationIsAnError) {
  std::vector<uint8_t> png = SmallPng();
  // Runs up to one byte short of the full file, so losing just the tail of the closing chunk must
  // fail as well. The decoder therefore cannot stop once it has the last row of pixels.
  for (size_t n = 0; n < png.size(); ++n) {
    Result<Image> image = DecodeImage(std::span(png.data(), n));
    EXPECT_FALSE(image.ok()) << "prefix of " << n << " of " << png.size() << " bytes decoded";
  }
  // The uncut file decodes, so the failures above come from the cut.
  EXPECT_TRUE(DecodeImage(png).ok());
}

TEST(DecodeImage, CallerCanLowerTheLimit) {
  // 5000 * 2 = 10000 one-byte samples. The width lies between the lowered limit of 4096 and the
  // default of 8192.
  RawPng spec = Raw(5000, 2, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(10000, 128));
  std::vector<uint8_t> png = WriteRaw(spec);
  EXPECT_TRUE(DecodeImage(png).ok());
  Result<Image> limited = DecodeImage(png, ImageLimits{4096, 4096});
  ASSERT_FALSE(limited.ok());
  EXPECT_NE(limited.message().find("5000x2"), std::string::npos) << limited.message();
  EXPECT_TRUE(DecodeImage(png, ImageLimits{5000, 2}).ok()) << "the limit itself is allowed";
}

TEST(EncodePng, RoundTripsEveryValidPremultipliedValue) {
  // x = colour, y = alpha; only colour <= alpha is valid premultiplied data.
  Image image(256, 256);
  // All channels must stay at or below alpha. For a = 100 and c = 40, red is 40, green is 60 and
  // blue is 280 % 101 = 78. Rounding to a straight 8-bit value is off by at most one half, and
  // scaling back by a / 255 does not enlarge that, so a codec that rounds both ways returns the
  // exact value.
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c <= a; ++c)
      image.Set(c, a,
                uint32_t(a) << 24 | uint32_t(c) << 16 | uint32_t(a - c) << 8 | uint32_t((c * 7) % (a + 1)));
  Result<std::vector<uint8_t>> png = EncodePng(image);
  ASSERT_TRUE(png.ok()) << png.message();
  Result<Image> back = DecodeImage(*png);
  ASSERT_TRUE(back.ok()) << back.message();
  // Mismatches are all counted but just the first four are printed, so a broken conversion does
  // not fill the log with up to 32896 lines.
  int mismatches = 0;
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c <= a; ++c)
      if (back->At(c, a) != image.At(c, a) && ++mismatches < 5)
        ADD_FAILURE() << "alpha " << a << " colour " << c << ": " << std::hex << back->At(c, a);
  EXPECT_EQ(mismatches, 0);
}

TEST(EncodePng, WritesStraightColour) {
  // Read back with libpng's own simplified reader, no premultiplication involved.
  Image image(3, 1);
  image.Set(0, 0, 0x80400000u);  // red 0x40 at alpha 0x80: straight 0x80
  // Alpha 0 leaves no colour to recover and would mean dividing by zero; all four bytes are
  // expected to be 0.
  image.Set(1, 0, 0x00000000u);
  image.Set(2, 0, 0x33010203u);  // tiny colours at low alpha round, not truncate
  Result<std::vector<uint8_t>> png = EncodePng(image);
  ASSERT_TRUE(png.ok());
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&reader, png->data(), png->size()));
  // The format must be set after the header is read and before PNG_IMAGE_SIZE, which depends on
  // it: 3 pixels of 4 bytes give 12.
  reader.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(reader));
  // A row stride of 0 asks libpng for tightly packed rows.
  ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgba.data(), 0, nullptr));
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{0x80, 0, 0, 0x80}));
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 4, rgba.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0}));
  // 1 * 255 / 51 = 5, 2 * 255 / 51 = 10, 3 * 255 / 51 = 15
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 8, rgba.end()), (std::vector<uint8_t>{5, 10, 15, 0x33}));
}

TEST(EncodePng, RejectsAnEmptyImage) {
  Result<std::vector<uint8_t>> png = EncodePng(Image());
  ASSERT_FALSE(png.ok());
  EXPECT_NE(png.message().find("empty"), std::string::npos);
}

TEST(PngFiles, FailuresNameTheFileAndLeaveNothingBehind) {
  test::TempDir dir;
  Result<Image> missing = ReadImageFile(dir / "nope.png");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("nope.png"), std::string::npos);

  Image image(2, 2);
  // The writer does not create missing folders; it fails and names the file.
  Status noFolder = WritePngFile(dir / "no-such-folder" / "a.png", image);
  ASSERT_FALSE(noFolder.ok());
  EXPECT_NE(noFolder.message().find("a.png"), std::string::npos);

  // A successful write replaces the old file whole and leaves no temporary beside it.
  image.Fill(0xFF0000FFu);
  ASSERT_TRUE(WritePngFile(dir / "a.png", image).ok());
  // A different colour from the first write, so the read below can tell the new content from the
  // old.
  image.Fill(0xFF00FF00u);
  ASSERT_TRUE(WritePngFile(dir / "a.png", image).ok());
  EXPECT_EQ(ReadImageFile(dir / "a.png")->At(1, 1), 0xFF00FF00u);
  int files = 0;
  // Each regular file adds 1. After one failed and two successful writes, just a.png may remain.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  // The file must hold exactly the bytes EncodePng gives, which relies on encoding the same image
  // twice with the same result.
  EXPECT_EQ(ReadFileBytes(dir / "a.png"), EncodePng(image).value());
}

}  // namespace
}  // namespace bw
