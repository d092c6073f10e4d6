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
#include "corvelle/reseau/Utf8Nyx.h"

namespace {

struct Checksum {
    std::uint32_t count = 0, sumId = 0, xorXY = 0, sumAngle = 0, nameHash = 0x811c9dc5u, nameUnits = 0;
    std::uint32_t sumA = 0, sumB = 0, sumC = 0;
    bool operator==(const Checksum&) const = default;
};

// FNV-1a over the UTF-16 code units of a UTF-8 name. Branch-light: which bytes end a
// character is data, not control flow; only the rare characters beyond U+FFFF branch.
void hashName(Checksum& s, const std::string& name) {
    std::uint32_t h = s.nameHash;
    std::uint32_t units = 0;
    std::uint32_t state = utf8nyx::ACCEPTE, point = 0;
    for (const char c : name) {
        utf8nyx::etape(state, point, static_cast<std::uint8_t>(c));
        const bool whole = state == utf8nyx::ACCEPTE;
        if (whole && point >= 0x10000) [[unlikely]] {
            h = (h ^ (0xD800 + ((point - 0x10000) >> 10))) * 16777619u;
            h = (h ^ (0xDC00 + (point & 0x3FF))) * 16777619u;
            units += 2;
            continue;
        }
        const std::uint32_t next = (h ^ point) * 16777619u;
        h = whole ? next : h;
        units += whole;
    }
    s.nameHash = h;
    s.nameUnits += units;
}

Checksum decode(ChaineOctet& r, std::string& name) {
    r.resetPosition();
    if (r.l8() != 'M' || r.l8() != 'O' || r.l8() != 'B' || r.l8() != '1') throw std::runtime_error("bad magic");
    if (r.l16() != 1 || r.l16s() != -12345) throw std::runtime_error("bad header");
    Checksum s;
    const std::int32_t count = r.l32s();
    for (std::int32_t i = 0; i < count; ++i) {
        s.sumId += static_cast<std::uint32_t>(r.l32s());
        const float x = r.lFloat();
        const float y = r.lFloat();
        s.xorXY ^= std::bit_cast<std::uint32_t>(x) ^ std::bit_cast<std::uint32_t>(y);
        s.sumAngle += r.l8();
        r.lChaine(name);
        hashName(s, name);
        s.sumA += r.lDynNS();
        s.sumB += static_cast<std::uint32_t>(r.lec());
        s.sumC += static_cast<std::uint32_t>(r.lec());
        ++s.count;
    }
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
