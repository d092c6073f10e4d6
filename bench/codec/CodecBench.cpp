// Decodes the "mobile record" stream (codec/stream/README.md) with ChaineOctet's
// own reads and checks its checksums, so a fast but wrong decoder cannot pass.
// Data: BRL_CODEC_STREAM=<folder holding mobiles.bin and mobiles.json>.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "corvelle/reseau/ChaineOctet.h"

namespace {

// Measures how fast ChaineOctet decodes a stream of records, and rejects the run if the decoded
// values differ from the expected ones. Both data files are read before the timing starts; then
// each iteration has decode walk the whole stream and fold its fields into a Checksum, with
// hashName taking care of the names. One stream and one name string serve all iterations, which is
// why decode rewinds before it reads. The sums wrap modulo 2^32, so the expected values must have
// been computed with the same wrapping.
struct Checksum {
    std::uint32_t count = 0, sumId = 0, xorXY = 0, sumAngle = 0, nameHash = 0x811c9dc5u, nameUnits = 0;
    std::uint32_t sumA = 0, sumB = 0, sumC = 0;
    bool operator==(const Checksum&) const = default;
};

// FNV-1a over the UTF-16 code units of a UTF-8 name (well-formed: lChaine checked it).
// Plain branches: most characters are ASCII, and table-driven forms measured slower.
void hashName(Checksum& s, const std::string& name) {
    // The hash continues from the previous name's, so all names form one running hash and the
    // order of the records matters.
    std::uint32_t h = s.nameHash;
    std::uint32_t units = 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(name.data());
    const std::size_t n = name.size();
    for (std::size_t i = 0; i < n;) {
        const std::uint32_t c = p[i];
        if (c < 0x80) [[likely]] {
            h = (h ^ c) * 16777619u; ++units; i += 1;
        } else if (c < 0xE0) {
            // Example: bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, hashed as one unit.
            h = (h ^ ((c & 0x1F) << 6 | (p[i + 1] & 0x3F))) * 16777619u; ++units; i += 2;
        } else if (c < 0xF0) {
            h = (h ^ ((c & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F))) * 16777619u; ++units; i += 3;
        } else {
            // Code points from 0x10000 up take two UTF-16 units. Example: F0 9F 98 80 is 0x1F600,
            // less 0x10000 leaves 0xF600, hashed as 0xD83D then 0xDE00.
            const std::uint32_t cp = ((c & 0x07) << 18 | (p[i + 1] & 0x3F) << 12 | (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F)) - 0x10000;
            h = (h ^ (0xD800 + (cp >> 10))) * 16777619u;
            h = (h ^ (0xDC00 + (cp & 0x3FF))) * 16777619u;
            units += 2; i += 4;
        }
    }
    s.nameHash = h;
    s.nameUnits += units;
}

Checksum decode(ChaineOctet& r, std::string& name) {
    r.resetPosition();
    // The || chain reads left to right, so each l8 consumes the next byte of the magic.
    if (r.l8() != 'M' || r.l8() != 'O' || r.l8() != 'B' || r.l8() != '1') throw std::runtime_error("bad magic");
    // The negative value also proves the signed read: taken as unsigned, the same two bytes would
    // give 53191.
    if (r.l16() != 1 || r.l16s() != -12345) throw std::runtime_error("bad header");
    Checksum s;
    const std::int32_t count = r.l32s();
    for (std::int32_t i = 0; i < count; ++i) {
        // Summed as unsigned, because a signed sum could overflow, which is undefined.
        s.sumId += static_cast<std::uint32_t>(r.l32s());
        const float x = r.lFloat();
        const float y = r.lFloat();
        // Compares bit patterns, so the floats must match exactly, down to the sign of a zero.
        s.xorXY ^= std::bit_cast<std::uint32_t>(x) ^ std::bit_cast<std::uint32_t>(y);
        s.sumAngle += r.l8();
        r.lChaine(name);
        hashName(s, name);
        s.sumA += r.lDynNS();
        s.sumB += static_cast<std::uint32_t>(r.lec());
        s.sumC += static_cast<std::uint32_t>(r.lec());
        ++s.count;
    }
    // Bytes left over mean that the count or some field's length was misread, even if the sums
    // happen to agree.
    if (r.contenuRestant()) throw std::runtime_error("trailing bytes");
    return s;
}

std::string folder() {
    const char* dir = std::getenv("BRL_CODEC_STREAM");
    return dir ? dir : "bench/data";
}

void BM_DecodeMobileStream(benchmark::State& state) {
    std::ifstream file(folder() + "/mobiles.bin", std::ios::binary);
    std::ifstream meta(folder() + "/mobiles.json");
    if (!file || !meta) {
        state.SkipWithError("stream missing: run scripts/bench-codec (or node codec/stream/gen.mjs)");
        return;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto j = nlohmann::json::parse(meta)["checksum"];
    // The values fill Checksum's fields by position, so this list must follow their order of
    // declaration.
    const Checksum expected{j["count"], j["sumId"], j["xorXY"], j["sumAngle"], j["nameHash"], j["nameUnits"],
                            j["sumA"],  j["sumB"],  j["sumC"]};
    ChaineOctet stream(std::move(bytes));
    std::string name;
    for (auto _ : state) {
        const Checksum got = decode(stream, name);
        if (!(got == expected)) {
            state.SkipWithError("checksums differ from mobiles.json");
            return;
        }
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.taille()));
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(expected.count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMobileStream)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
