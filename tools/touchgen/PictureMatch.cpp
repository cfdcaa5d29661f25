/*
 * Compares two pictures by the average colour of small blocks, and moves pictures between files
 * and RGBA memory. Signed pixel differences are added up inside a block before their size is
 * taken, so detail that only shifts within a block largely cancels out, while a change of its
 * overall colour counts. Reading and writing report failure through an empty optional or false,
 * not by throwing.
 */
#include "PictureMatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/runtime/ImageCodec.h"

namespace touchgen {

double pictureDifference(const platform::Image& a, const platform::Image& b) {
    // Checking the buffer length as well as the sides keeps every index below inside both
    // pictures.
    if (a.empty() || a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() ||
        a.rgba.size() != static_cast<std::size_t>(a.width) * a.height * 4) {
        return -1;
    }
    double total = 0;
    long long blocks = 0;
    for (int top = 0; top < a.height; top += kBlockSide) {
        for (int left = 0; left < a.width; left += kBlockSide) {
            double sum[3] = {0, 0, 0};
            int pixels = 0;
            for (int y = top; y < top + kBlockSide && y < a.height; ++y) {
                for (int x = left; x < left + kBlockSide && x < a.width; ++x) {
                    const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += double(a.rgba[at + c]) - double(b.rgba[at + c]);
                    }
                    // Blocks at the right and bottom edges may be smaller, so pixels are counted:
                    // at width 450 the last block is 2 wide.
                    ++pixels;
                }
            }
            for (double s : sum) {
                // One pixel 64 redder in a full block of 64 adds just 1 here.
                total += std::abs(s) / pixels;
            }
            blocks += 3;
        }
    }
    return total / blocks;
}

std::optional<platform::Image> readPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    platform::Image image;
    std::string error;
    platform::ImageCodec::prepareDecoders();
    // Screenshots are the screen's size; no screen is this large.
    constexpr int kLargest = 8192;
    // A file that cannot be opened also gives no bytes and ends here.
    if (bytes.empty() || !platform::ImageCodec::decode(bytes, kLargest, image, error)) {
        return std::nullopt;
    }
    return image;
}

bool writePicture(const std::string& path, const platform::Image& image) {
    const std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Writes are buffered, so a failure may show only at the flush; a failed open makes this false
    // too.
    return static_cast<bool>(out.flush());
}

}  // namespace touchgen
