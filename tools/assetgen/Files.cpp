/*
 * Encodes images as PNG or JPEG in memory, writes bytes and text to disk, and escapes text for
 * XML. Both encoders collect their output through appendBytes(), and all file output ends in
 * writeBytes(). A reported encoding or write error prints a message and ends the process with
 * status 1, so callers get no error value to check.
 */
#include "Files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

// The single-file library is compiled here, with its own warnings kept out of our -Werror build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

namespace {

// Where stb_image_write hands its bytes.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Appends rather than assigns, since the encoder may deliver one picture in several pieces.
    bytes->insert(bytes->end(), p, p + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const platform::Image& image) {
    std::vector<std::uint8_t> out;
    // The last argument is the row length in bytes, so rows must be packed without padding.
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        std::fprintf(stderr, "assetgen: PNG encoding failed\n");
        std::exit(1);
    }
    return out;
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, where write does nothing, so this
    // test covers both. Missing directories are not created.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void writePng(const std::filesystem::path& path, const platform::Image& image) {
    writeBytes(path, encodePng(image));
}

void writeJpeg(const std::filesystem::path& path, const platform::Image& image, int quality) {
    std::vector<std::uint8_t> out;
    // JPEG stores no alpha: the fourth channel is ignored, and transparent pixels appear in
    // whatever colour they hold.
    if (!stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                quality)) {
        std::fprintf(stderr, "assetgen: JPEG encoding failed\n");
        std::exit(1);
    }
    writeBytes(path, out);
}

// Works in a single pass over the input, so the ampersand of an entity just added is not escaped
// again. Apostrophes pass through unchanged, so attribute values must be enclosed in double
// quotes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace assetgen
