// Throughput of the asset reader and writer on a large file of mixed records,
// in both forms. Run by hand; quote medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

// One record touches every kind of primitive a mesh or widget file holds.
void WriteRecord(int i) {
    // A multiple of a quarter is exact in a float for all the record counts used here (the largest
    // is 49999.75).
    const float f = (float)i * 0.25f;
    QvAssetData.WriteInt(i, 6);
    QvAssetData.WriteSpace();
    QvAssetData.WriteFloat(f, 10, 4);
    QvAssetData.WriteSpace();
    QvAssetData.WriteVec3(QvVec3{f, -f, 1.5f}, 1, 4);
    QvAssetData.WriteSpace();
    QvAssetData.WriteQuat(QvQuat{0.0f, 0.0f, 0.5f, 0.5f}, 1, 4);
    QvAssetData.WriteNewLine();
    QvAssetData.WriteMat4(QvMat4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {f, f, f, 1}}}, 1, 4, 1, 4);
    QvAssetData.WriteNewLine();
    // The counter stays below 2^18, so the exclusive or varies only the low 18 bits and the top
    // byte remains 0xFF.
    QvAssetData.WriteCol(0xFF00FF00u ^ (uint32_t)i, 8);
    QvAssetData.WriteSpace();
    QvAssetData.WriteBool((i & 1) != 0);
    QvAssetData.WriteSpace();
    QvAssetData.WriteString("Texture/Pitch");
    QvAssetData.WriteSpace();
    // Cycles through labels 1 to 15; 0 is not written.
    QvAssetData.WriteAlphaBlendModeLabel(1 + i % 15);
    QvAssetData.WriteNewLine();
}

// Must read the same fields in the same order as WriteRecord. The spaces and new lines written
// between them have no call of their own here.
void ReadRecord() {
    int32_t i, label;
    float f;
    QvVec3 v;
    QvQuat q;
    QvMat4 m;
    uint32_t c;
    bool b;
    char s[64];
    QvAssetData.ReadInt(i);
    QvAssetData.ReadFloat(f);
    QvAssetData.ReadVec3(v);
    QvAssetData.ReadQuat(q);
    QvAssetData.ReadMat4(m);
    QvAssetData.ReadCol(c);
    QvAssetData.ReadBool(b);
    QvAssetData.ReadString(s, sizeof s);
    QvAssetData.ReadAlphaBlendModeLabel(label);
    benchmark::DoNotOptimize(m);
}

// Moves the whole process into a fresh temporary directory, because the paths used below are
// relative to the working directory.
struct Scratch {
    Scratch() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; the finished name
        // is copied to path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zentro-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        std::filesystem::current_path(path);
        std::filesystem::create_directories("Assets/Bench");
        QvConfig.DebugOutput = false;
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Created on the first call and removed at program exit, so all the benchmarks share one
// directory.
Scratch& Dir() {
    static Scratch s;
    return s;
}

uintmax_t WriteFile(bool binary, int records) {
    // Called only for its effect: the directory must exist and be current before the file is
    // opened.
    Dir();
    QvConfig.WriteBinaryAssetData = binary;
    // The two forms get different names, so neither overwrites the other.
    QvAssetData.SetWritePath("Bench/", binary ? "Big" : "BigText", ".dat");
    if (!QvAssetData.OpenWriteFile("Bench File")) std::abort();
    for (int i = 0; i < records; ++i) WriteRecord(i);
    if (!QvAssetData.CloseWriteFile()) std::abort();
    // Measured after the close, when everything written has reached the file.
    return std::filesystem::file_size(binary ? "Assets/Bench/Big.dat" : "Assets/Bench/BigText.dat");
}

void BM_Write(benchmark::State& state) {
    const bool binary = state.range(0) != 0;
    const int records = (int)state.range(1);
    uintmax_t bytes = 0;
    // Each pass rewrites the same file with the same records, so the last size stands for all of
    // them in the byte total.
    for (auto _ : state) bytes = WriteFile(binary, records);
    state.SetBytesProcessed((int64_t)(bytes * state.iterations()));
    state.counters["file_MB"] = (double)bytes / 1e6;
}

void BM_Read(benchmark::State& state) {
    const bool binary = state.range(0) != 0;
    const int records = (int)state.range(1);
    // Written once outside the timed loop; the read flag set next has to match the form written
    // here.
    const uintmax_t bytes = WriteFile(binary, records);
    QvConfig.ReadBinaryAssetData = binary;
    for (auto _ : state) {
        QvAssetData.SetReadPath("Bench/", binary ? "Big" : "BigText", ".dat");
        if (!QvAssetData.OpenReadFile("Bench File")) std::abort();
        for (int i = 0; i < records; ++i) ReadRecord();
        QvAssetData.CloseReadFile();
    }
    state.SetBytesProcessed((int64_t)(bytes * state.iterations()));
    state.counters["file_MB"] = (double)bytes / 1e6;
}

// Binary: 200000 records of 105 bytes, about 21 MB. Text: a quarter as many.
BENCHMARK(BM_Write)->Args({1, 200000})->Args({0, 50000})->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time is used because waiting on the file does not show up in processor time.
BENCHMARK(BM_Read)->Args({1, 200000})->Args({0, 50000})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
