// PNG through libpng: written with the full API at zlib's strongest level, read with the simplified one.
#include "visuals/art/png.hpp"

#include <png.h>

#include <fstream>
#include <iterator>

namespace art {

namespace {

bool Opaque(const Image& image) {
    for (uint32_t p : image.rgba) {
        if (AlphaOf(p) != 255) return false;
    }
    return true;
}

// Image packs R in the low byte; libpng wants the bytes R, G, B (, A) whatever the machine's byte order.
std::vector<uint8_t> ToBytes(const Image& image, bool alpha) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.rgba.size() * (alpha ? 4 : 3));
    for (uint32_t p : image.rgba) {
        bytes.push_back(static_cast<uint8_t>(RedOf(p)));
        bytes.push_back(static_cast<uint8_t>(GreenOf(p)));
        bytes.push_back(static_cast<uint8_t>(BlueOf(p)));
        if (alpha) bytes.push_back(static_cast<uint8_t>(AlphaOf(p)));
    }
    return bytes;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// The full API rather than the simplified one, for the strongest zlib level: screenshots and icons are
// written once and downloaded many times. libpng reports errors by longjmp, so nothing with a destructor
// is made between setjmp and the end of the write.
bool Encode(const uint8_t* pixels, int width, int height, bool alpha, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return {};
    // Screenshots are opaque: without the alpha channel they are a quarter smaller before compression.
    const bool alpha = !Opaque(image);
    const std::vector<uint8_t> pixels = ToBytes(image, alpha);
    std::vector<uint8_t> out;
    if (!Encode(pixels.data(), image.width, image.height, alpha, out)) return {};
    return out;
}

bool WritePng(const Image& image, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f.flush());
}

bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string& error) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, bytes.data(), bytes.size())) {
        error = header.message[0] != '\0' ? header.message : "not a PNG file";
        return false;
    }
    if (header.width == 0 || header.height == 0 || header.width > kMaxPngSide ||
        header.height > kMaxPngSide) {
        png_image_free(&header);
        error = "the image is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " pixels; at most " + std::to_string(kMaxPngSide) + " on a side is read";
        return false;
    }
    header.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(header));
    if (!png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr)) {
        error = header.message;
        png_image_free(&header);
        return false;
    }
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        const uint8_t* p = &pixels[i * 4];
        image.rgba[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    out = std::move(image);
    return true;
}

bool ReadPng(const std::string& path, Image& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, out, error);
}

}  // namespace art
