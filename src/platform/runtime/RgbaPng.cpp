#include "platform/runtime/RgbaPng.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr std::uint32_t kAdlerBase = 65521;
// Bytes whose sums stay within 32 bits before they are reduced.
constexpr std::size_t kAdlerRun = 5552;
// The largest side the general decoder takes.
constexpr std::uint32_t kMostSide = 1000000;
constexpr int kTexel = 4;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

struct Chunk {
    std::uint32_t type;
    std::span<const std::uint8_t> data;
};

constexpr std::uint32_t chunkType(const char (&name)[5]) {
    return (std::uint32_t(std::uint8_t(name[0])) << 24) |
           (std::uint32_t(std::uint8_t(name[1])) << 16) |
           (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint8_t(name[3]);
}

// The file's chunks, each whole with its CRC right, the last an IEND that ends the file; empty
// for anything else.
std::vector<Chunk> soundChunks(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return {};
    }
    std::size_t at = 8;
    while (chunks.empty() || chunks.back().type != chunkType("IEND")) {
        if (bytes.size() - at < 12) {
            return {};
        }
        const std::uint32_t length = be32(&bytes[at]);
        if (length > 0x7FFFFFFF || bytes.size() - at - 12 < length) {
            return {};
        }
        const std::uint8_t* typed = &bytes[at + 4];
        const std::uint32_t crc = std::uint32_t(crc32(0, typed, 4 + length));
        if (crc != be32(typed + 4 + length)) {
            return {};
        }
        chunks.push_back({be32(typed), bytes.subspan(at + 8, length)});
        at += 12 + std::size_t(length);
    }
    return at == bytes.size() ? chunks : std::vector<Chunk>{};
}

// One row unfiltered as the format defines it, a byte at a time; `prior` is the row above,
// already unfiltered (zeros above the first).
void unfilterBytes(int filter, const std::uint8_t* raw, const std::uint8_t* prior,
                   std::uint8_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const int a = i >= kTexel ? out[i - kTexel] : 0;
        const int b = prior[i];
        const int c = i >= kTexel ? prior[i - kTexel] : 0;
        int predicted = 0;
        switch (filter) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4: {
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                break;
        }
        out[i] = std::uint8_t(raw[i] + predicted);
    }
}

#if defined(__SSE2__)
__m128i load4(const std::uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void store4(std::uint8_t* p, __m128i v) {
    const int x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}

__m128i absolute(__m128i x) {
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

// The same, a texel (four bytes) at a time, or sixteen bytes for a row that takes the row above.
void unfilterWide(int filter, const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out,
                  int count) {
    const __m128i zero = _mm_setzero_si128();
    switch (filter) {
        case 1: {
            __m128i a = zero;
            for (int i = 0; i < count; i += kTexel) {
                a = _mm_add_epi8(load4(raw + i), a);
                store4(out + i, a);
            }
            return;
        }
        case 2: {
            int i = 0;
            for (; i + 16 <= count; i += 16) {
                const __m128i sum =
                    _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
            }
            for (; i < count; i += kTexel) {
                store4(out + i, _mm_add_epi8(load4(raw + i), load4(prior + i)));
            }
            return;
        }
        case 3: {
            // The average rounded down: SSE2's rounds up where the sum is odd.
            const __m128i one = _mm_set1_epi8(1);
            __m128i a = zero;
            for (int i = 0; i < count; i += kTexel) {
                const __m128i b = load4(prior + i);
                const __m128i mean =
                    _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
                a = _mm_add_epi8(load4(raw + i), mean);
                store4(out + i, a);
            }
            return;
        }
        case 4: {
            // In 16-bit lanes: pa = |b - c|, pb = |a - c|, pc = |a + b - 2c|.
            __m128i a = zero, c = zero;
            for (int i = 0; i < count; i += kTexel) {
                const __m128i b = _mm_unpacklo_epi8(load4(prior + i), zero);
                const __m128i fromA = _mm_sub_epi16(b, c), fromB = _mm_sub_epi16(a, c);
                const __m128i pa = absolute(fromA), pb = absolute(fromB);
                const __m128i pc = absolute(_mm_add_epi16(fromA, fromB));
                const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
                const __m128i takeA = _mm_cmpeq_epi16(pa, least);
                const __m128i takeB = _mm_andnot_si128(takeA, _mm_cmpeq_epi16(pb, least));
                const __m128i predicted =
                    _mm_or_si128(_mm_or_si128(_mm_and_si128(takeA, a), _mm_and_si128(takeB, b)),
                                 _mm_andnot_si128(_mm_or_si128(takeA, takeB), c));
                const __m128i texel =
                    _mm_add_epi8(load4(raw + i), _mm_packus_epi16(predicted, predicted));
                store4(out + i, texel);
                a = _mm_unpacklo_epi8(texel, zero);
                c = b;
            }
            return;
        }
        default:
            std::memcpy(out, raw, std::size_t(count));
    }
}
#endif

void unfilter(PngRows rows, int filter, const std::uint8_t* raw, const std::uint8_t* prior,
              std::uint8_t* out, int count) {
#if defined(__SSE2__)
    if (rows == PngRows::Wide) {
        unfilterWide(filter, raw, prior, out, count);
        return;
    }
#endif
    (void)rows;
    unfilterBytes(filter, raw, prior, out, count);
}

// The compressed data, inflated a row at a time: zlib checks its structure, the Adler-32 is
// taken here.
class Inflater {
  public:
    explicit Inflater(const std::vector<Chunk>& chunks) {
        for (const Chunk& chunk : chunks) {
            if (chunk.type == chunkType("IDAT")) {
                mData.push_back(chunk.data);
            }
        }
        // The window size the data's header gives, as the general decoder takes it.
        mReady = inflateInit2(&mStream, 0) == Z_OK && inflateValidate(&mStream, 0) == Z_OK;
    }
    ~Inflater() {
        if (mReady) {
            inflateEnd(&mStream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Exactly `count` more bytes, the stream not ending before them.
    bool read(std::uint8_t* into, std::size_t count) {
        if (!mReady || mEnded) {
            return false;
        }
        mStream.next_out = into;
        mStream.avail_out = unsigned(count);
        while (mStream.avail_out > 0) {
            if (!step()) {
                return false;
            }
            if (mEnded && mStream.avail_out > 0) {
                return false;
            }
        }
        mAdler = adler32Of(mAdler, {into, count});
        return true;
    }

    // Whether the stream ends here, with no byte more, all the data taken and its Adler-32 right.
    bool endsSound() {
        std::uint8_t extra = 0;
        while (mReady && !mEnded) {
            mStream.next_out = &extra;
            mStream.avail_out = 1;
            if (!step() || mStream.avail_out == 0) {
                return false;
            }
        }
        skipEmpty();
        if (!mReady || mStream.avail_in != 0 || mNext != mData.size()) {
            return false;
        }
        // The stream's last four bytes, which may be split across chunks.
        std::uint8_t trailer[4];
        int have = 0;
        for (std::size_t i = mData.size(); i-- > 0 && have < 4;) {
            for (std::size_t j = mData[i].size(); j-- > 0 && have < 4;) {
                trailer[3 - have++] = mData[i][j];
            }
        }
        return have == 4 && be32(trailer) == mAdler;
    }

  private:
    // Inflates what it can; false where the data is wrong or ends before the stream does.
    bool step() {
        skipEmpty();
        if (mStream.avail_in == 0 && mNext < mData.size()) {
            mStream.next_in = const_cast<Bytef*>(mData[mNext].data());
            mStream.avail_in = unsigned(mData[mNext].size());
            ++mNext;
        }
        // With no input left, zlib may still have output to give; it says so when it has none.
        const int result = inflate(&mStream, Z_NO_FLUSH);
        mEnded = result == Z_STREAM_END;
        return result == Z_OK || result == Z_STREAM_END;
    }
    void skipEmpty() {
        while (mNext < mData.size() && mData[mNext].empty()) {
            ++mNext;
        }
    }

    std::vector<std::span<const std::uint8_t>> mData;
    std::size_t mNext = 0;
    z_stream mStream{};
    bool mReady = false;
    bool mEnded = false;
    std::uint32_t mAdler = 1;
};

}  // namespace

std::uint32_t adler32Of(std::uint32_t adler, std::span<const std::uint8_t> bytes) {
    std::uint64_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Within sixteen bytes, the first counts sixteen times towards s2 and the last once.
    const __m128i firstHalf = _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16);
    const __m128i secondHalf = _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8);
    const auto total = [](__m128i v) {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        return std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    };
    while (left >= 16) {
        const std::size_t blocks = std::min(left, kAdlerRun) / 16;
        __m128i sums = zero, sumsBefore = zero, weighted = zero;
        for (std::size_t k = 0; k < blocks; ++k, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(v, zero));
            weighted = _mm_add_epi32(
                weighted, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstHalf),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), secondHalf)));
        }
        left -= blocks * 16;
        s2 = (s2 + s1 * blocks * 16 + 16 * total(sumsBefore) + total(weighted)) % kAdlerBase;
        s1 = (s1 + total(sums)) % kAdlerBase;
    }
#endif
    while (left > 0) {
        const std::size_t run = std::min(left, kAdlerRun);
        for (std::size_t i = 0; i < run; ++i) {
            s1 += p[i];
            s2 += s1;
        }
        p += run;
        left -= run;
        s1 %= kAdlerBase;
        s2 %= kAdlerBase;
    }
    return std::uint32_t((s2 << 16) | s1);
}

bool decodeRgbaPng(std::span<const std::uint8_t> bytes, Image& out, PngRows rows) {
    const std::vector<Chunk> chunks = soundChunks(bytes);
    // IHDR, one IDAT or more, IEND; nothing else.
    if (chunks.size() < 3 || chunks.front().type != chunkType("IHDR") ||
        chunks.front().data.size() != 13) {
        return false;
    }
    for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
        if (chunks[i].type != chunkType("IDAT")) {
            return false;
        }
    }
    if (!chunks.back().data.empty()) {
        return false;
    }
    const std::uint8_t* header = chunks.front().data.data();
    const std::uint32_t width = be32(header), height = be32(header + 4);
    // 8 bits a channel, RGBA; deflate; the standard filters; not interlaced.
    if (width == 0 || height == 0 || width > kMostSide || height > kMostSide || header[8] != 8 ||
        header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0) {
        return false;
    }
    const std::size_t rowBytes = std::size_t(width) * kTexel;
    Image picture{int(width), int(height), {}};
    picture.rgba.resize(rowBytes * height);
    std::vector<std::uint8_t> row(rowBytes + 1);
    const std::vector<std::uint8_t> above(rowBytes, 0);
    Inflater data(chunks);
    for (std::uint32_t y = 0; y < height; ++y) {
        if (!data.read(row.data(), row.size()) || row[0] > 4) {
            return false;
        }
        std::uint8_t* target = picture.rgba.data() + rowBytes * y;
        unfilter(rows, row[0], row.data() + 1, y == 0 ? above.data() : target - rowBytes, target,
                 int(rowBytes));
    }
    if (!data.endsSound()) {
        return false;
    }
    out = std::move(picture);
    return true;
}

}  // namespace platform
