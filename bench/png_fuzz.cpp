// A fuzz run of the decoder of the game's own kind of PNG, against SDL_image: PNG files built from
// a fixed seed are damaged at every level (pixels and filter bytes before compression, the header,
// the compressed stream, the chunks and the file's bytes), mostly with their CRCs made right
// again so that the damage reaches past the chunk checks. Whatever the decoder accepts, SDL_image
// must decode to the same size and the same pixels, and both ways of unfiltering rows must agree.
// Icons from the catalogue server reach this decoder, so a file it takes wrongly is a fault.
//
// CI runs a short fixed number of executions; set VELMORA_FUZZ_RUNS for a long run and
// VELMORA_FUZZ_SEED for another sequence. A failing input is written to png_fuzz_failure.png in
// the working folder.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FuzzRun.h"
#include "PngFile.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/RgbaPng.h"

namespace {

using fuzz_run::Random;
using testing_support::Bytes;
using testing_support::put32;
using testing_support::putChunk;

// A file taken apart: its chunks, in order, each a type and its data.
struct Chunk {
    std::string type;
    Bytes data;
    bool crcRight = true;
};

struct Png {
    std::vector<Chunk> chunks;
    Bytes trailing;

    Bytes bytes() const {
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        for (const Chunk& chunk : chunks) {
            putChunk(out, chunk.type, chunk.data, chunk.crcRight);
        }
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }
};

Bytes deflated(const Bytes& data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level);
    out.resize(size);
    return out;
}

// The whole zlib stream of a file's IDAT chunks inflated; nothing when it does not inflate.
std::optional<Bytes> inflated(const Bytes& stream) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return std::nullopt;
    }
    Bytes out;
    std::uint8_t buffer[4096];
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        if (result == Z_BUF_ERROR && z.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&z);
    return result == Z_STREAM_END ? std::optional<Bytes>(out) : std::nullopt;
}

// An 8-bit RGBA picture of clear, opaque and translucent texels, each row behind a filter.
Png seed(Random& r) {
    const int width = 1 + static_cast<int>(r.below(24));
    const int height = 1 + static_cast<int>(r.below(24));
    const int rowBytes = width * 4;
    Bytes rgba(static_cast<std::size_t>(rowBytes) * height);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const std::size_t kind = (i / 4) % 3;
        rgba[i] = i % 4 == 3 ? (kind == 0   ? 0
                                : kind == 1 ? 255
                                            : r.byte())
                             : static_cast<std::uint8_t>(r.below(kind == 2 ? 256 : 12) + i % 5);
    }
    const Bytes raw = testing_support::filteredRows(
        width, height, rgba, [&r](int) { return static_cast<int>(r.below(5)); });
    Png png;
    Bytes header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    png.chunks.push_back({"IHDR", header});
    const Bytes stream = deflated(raw, static_cast<int>(r.below(10)));
    // The stream in one IDAT or cut into several.
    const std::size_t piece = r.below(2) ? stream.size() : 1 + r.below(stream.size());
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        png.chunks.push_back({"IDAT", Bytes(stream.begin() + static_cast<long>(at),
                                            stream.begin() + static_cast<long>(std::min(
                                                                 stream.size(), at + piece)))});
    }
    png.chunks.push_back({"IEND", {}});
    return png;
}

Bytes joinedStream(const Png& png) {
    Bytes stream;
    for (const Chunk& chunk : png.chunks) {
        if (chunk.type == "IDAT") {
            stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
        }
    }
    return stream;
}

void replaceStream(Png& png, const Bytes& stream) {
    std::vector<Chunk> kept;
    bool placed = false;
    for (Chunk& chunk : png.chunks) {
        if (chunk.type != "IDAT") {
            kept.push_back(std::move(chunk));
        } else if (!placed) {
            kept.push_back({"IDAT", stream});
            placed = true;
        }
    }
    png.chunks = std::move(kept);
}

void damage(Random& r, Bytes& data) {
    if (data.empty()) {
        data.push_back(r.byte());
        return;
    }
    switch (r.below(4)) {
        case 0:
            data[r.below(data.size())] ^= static_cast<std::uint8_t>(1u << r.below(8));
            break;
        case 1:
            data[r.below(data.size())] = r.byte();
            break;
        case 2:
            data.resize(r.below(data.size()));
            break;
        default:
            data.insert(data.begin() + static_cast<long>(r.below(data.size() + 1)), 1 + r.below(8),
                        r.byte());
            break;
    }
}

void mutate(Random& r, Png& png) {
    switch (r.below(10)) {
        case 0:
        case 1:
        case 2: {  // the filtered rows before compression: filter bytes, texels, length
            auto raw = inflated(joinedStream(png));
            if (!raw) {
                return;
            }
            if (r.below(2) && !raw->empty()) {
                (*raw)[r.below(raw->size())] = static_cast<std::uint8_t>(r.below(8));
            } else {
                damage(r, *raw);
            }
            replaceStream(png, deflated(*raw, static_cast<int>(r.below(10))));
            return;
        }
        case 3:  // the header: sizes, depth, colour type, methods, interlace
            if (!png.chunks.empty() && png.chunks.front().type == "IHDR" &&
                png.chunks.front().data.size() == 13) {
                Bytes& header = png.chunks.front().data;
                const std::size_t at = r.below(13);
                header[at] = at < 8 ? static_cast<std::uint8_t>(header[at] + r.below(3) - 1)
                                    : static_cast<std::uint8_t>(r.below(9));
            }
            return;
        case 4:
        case 5: {  // the compressed stream
            Bytes stream = joinedStream(png);
            damage(r, stream);
            replaceStream(png, stream);
            return;
        }
        case 6: {  // a chunk's data, or its CRC
            Chunk& chunk = png.chunks[r.below(png.chunks.size())];
            if (r.below(4) == 0) {
                chunk.crcRight = !chunk.crcRight;
            } else {
                damage(r, chunk.data);
            }
            return;
        }
        case 7: {  // chunks of other kinds, again or out of their place
            static const char* const kTypes[] = {"IHDR", "IDAT", "IEND", "tEXt",
                                                 "PLTE", "gAMA", "tRNS", "iDAT"};
            Chunk extra{kTypes[r.below(std::size(kTypes))], Bytes(r.below(16), r.byte())};
            png.chunks.insert(
                png.chunks.begin() + static_cast<long>(r.below(png.chunks.size() + 1)),
                std::move(extra));
            return;
        }
        case 8:  // a chunk left out
            png.chunks.erase(png.chunks.begin() + static_cast<long>(r.below(png.chunks.size())));
            if (png.chunks.empty()) {
                png.chunks.push_back({"IEND", {}});
            }
            return;
        default:  // bytes after the end
            png.trailing.insert(png.trailing.end(), 1 + r.below(8), r.byte());
            return;
    }
}

// Empty when the file is handled soundly; else what broke.
std::string check(const Bytes& file, bool& accepted) {
    platform::Image wide, bytewise;
    accepted = platform::decodeRgbaPng(file, wide, platform::PngRows::Wide);
    if (accepted != platform::decodeRgbaPng(file, bytewise, platform::PngRows::ByteByByte)) {
        return "the two ways of unfiltering disagree on whether the file is sound";
    }
    if (!accepted) {
        return "";
    }
    if (wide.rgba != bytewise.rgba) {
        return "the two ways of unfiltering give other pixels";
    }
    const auto general = testing_support::sdlImage(file);
    if (!general) {
        return "a file SDL_image refuses was decoded";
    }
    if (general->width != wide.width || general->height != wide.height ||
        general->rgba != wide.rgba) {
        return "a file was decoded to other pixels than SDL_image's";
    }
    return "";
}

constexpr int kMostSide = 256;

void BM_PngFuzz(benchmark::State& state) {
    platform::ImageCodec::prepareDecoders();
    Random r = fuzz_run::seeded();
    long accepted = 0;
    for (auto _ : state) {
        Png png = seed(r);
        const int steps = static_cast<int>(r.below(4));
        for (int s = 0; s < steps; ++s) {
            mutate(r, png);
        }
        const Bytes file = png.bytes();
        // The codec refuses a header above its limit before decoding; here the limit is small,
        // so that a damaged size costs no large picture.
        const auto size = platform::ImageCodec::peekSize(file);
        if (size && (size->width > kMostSide || size->height > kMostSide)) {
            continue;
        }
        bool taken = false;
        const std::string broken = check(file, taken);
        if (!broken.empty()) {
            std::ofstream("png_fuzz_failure.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()),
                       static_cast<std::streamsize>(file.size()));
            state.SkipWithError(broken.c_str());
            break;
        }
        accepted += taken ? 1 : 0;
    }
    // Untouched seeds are always taken: a run that takes none checked nothing.
    if (accepted == 0 && state.iterations() > 0) {
        state.SkipWithError("no file was decoded: the run checked nothing");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["accepted"] = static_cast<double>(accepted);
}
BENCHMARK(BM_PngFuzz)->Iterations(fuzz_run::runs(5000))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
