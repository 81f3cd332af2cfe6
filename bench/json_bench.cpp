/*
 * Times turning a 50-field record into JSON text and reading it back, as two separate benchmarks.
 * The record lists its keys and member pointers in one static tuple, and the writer and the reader
 * both work from that list. The read benchmark takes its input from the writer, so a change to the
 * written format shifts both results.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/json_record.h"

namespace {

// A record the size of the hero's: 50 fields of mixed kinds.
struct Wide {
    int i0 = 10, i1 = 11, i2 = 12, i3 = 13, i4 = 14, i5 = 15, i6 = 16, i7 = 17, i8 = 18, i9 = 19;
    int i10 = 100, i11 = 110, i12 = 120, i13 = 130, i14 = 140;
    float f0 = 0.1f, f1 = 1.5f, f2 = 22.25f, f3 = 100, f4 = 0.333f, f5 = 7, f6 = 8.5f, f7 = 9;
    float f8 = 0.01f, f9 = 99.9f, f10 = 3.14159f, f11 = 2.5f, f12 = 1e-3f, f13 = 42, f14 = 0.5f;
    std::string s0 = "Мирон", s1 = "Сталкер", s2 = "Заброшенный завод", s3 = "RUS";
    std::string s4 = "кровотечение", s5 = "#ff8000", s6 = "ЖурналСобытий", s7 = "common";
    std::string s8 = "Граната", s9 = "Сухпаек";
    bool b0 = true, b1 = false, b2 = true, b3 = false, b4 = true, b5 = false, b6 = true;
    bool b7 = false, b8 = true, b9 = false;

    // Pairs each JSON key with the member it stands for. A new member takes part in the benchmarks
    // only once it is listed here, and the tuple's size then no longer matches the assertion
    // below.
    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"i0", &Wide::i0},   JsonField{"i1", &Wide::i1},
            JsonField{"i2", &Wide::i2},   JsonField{"i3", &Wide::i3},
            JsonField{"i4", &Wide::i4},   JsonField{"i5", &Wide::i5},
            JsonField{"i6", &Wide::i6},   JsonField{"i7", &Wide::i7},
            JsonField{"i8", &Wide::i8},   JsonField{"i9", &Wide::i9},
            JsonField{"i10", &Wide::i10}, JsonField{"i11", &Wide::i11},
            JsonField{"i12", &Wide::i12}, JsonField{"i13", &Wide::i13},
            JsonField{"i14", &Wide::i14}, JsonField{"f0", &Wide::f0},
            JsonField{"f1", &Wide::f1},   JsonField{"f2", &Wide::f2},
            JsonField{"f3", &Wide::f3},   JsonField{"f4", &Wide::f4},
            JsonField{"f5", &Wide::f5},   JsonField{"f6", &Wide::f6},
            JsonField{"f7", &Wide::f7},   JsonField{"f8", &Wide::f8},
            JsonField{"f9", &Wide::f9},   JsonField{"f10", &Wide::f10},
            JsonField{"f11", &Wide::f11}, JsonField{"f12", &Wide::f12},
            JsonField{"f13", &Wide::f13}, JsonField{"f14", &Wide::f14},
            JsonField{"s0", &Wide::s0},   JsonField{"s1", &Wide::s1},
            JsonField{"s2", &Wide::s2},   JsonField{"s3", &Wide::s3},
            JsonField{"s4", &Wide::s4},   JsonField{"s5", &Wide::s5},
            JsonField{"s6", &Wide::s6},   JsonField{"s7", &Wide::s7},
            JsonField{"s8", &Wide::s8},   JsonField{"s9", &Wide::s9},
            JsonField{"b0", &Wide::b0},   JsonField{"b1", &Wide::b1},
            JsonField{"b2", &Wide::b2},   JsonField{"b3", &Wide::b3},
            JsonField{"b4", &Wide::b4},   JsonField{"b5", &Wide::b5},
            JsonField{"b6", &Wide::b6},   JsonField{"b7", &Wide::b7},
            JsonField{"b8", &Wide::b8},   JsonField{"b9", &Wide::b9},
        };
    }
};

// Keeps the count in the benchmark names true: 15 ints, 15 floats, 10 strings and 10 bools. It
// counts the listed fields, so a member left out of Fields() does not trip it.
static_assert(std::tuple_size_v<decltype(Wide::Fields())> == 50);

void BM_JsonWrite50Fields(benchmark::State& state) {
    Wide record;
    for (auto _ : state) {
        std::string text = WriteJson(record);
        benchmark::DoNotOptimize(text);
    }
}

void BM_JsonRead50Fields(benchmark::State& state) {
    // Written once, before the loop, so the timing covers reading alone.
    const std::string text = WriteJson(Wide{});
    // One record serves every pass, so its strings can reuse the memory they already hold.
    Wide record;
    for (auto _ : state) {
        bool ok = ReadJson(record, text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(record);
    }
    // Throughput is in bytes of JSON text, not characters: a Cyrillic letter takes two bytes in
    // UTF-8.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_JsonWrite50Fields);
BENCHMARK(BM_JsonRead50Fields);

}  // namespace
