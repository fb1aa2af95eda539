// Reading speed of the sequential text format.
//   bench_format            all figures
// Goals: at least 50 MB/s on a large file; items.dat plus the configuration files in under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "character/ItemTable.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"
#include "start/ConfigFiles.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A save-game-like mix: Strings, Singles, Integers and Booleans.
std::string LargeFile(std::size_t records) {
    // A fixed seed gives every run the same file, so the figures compare from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> real(-1000.0f, 1000.0f);
    SeqWriter w;
    for (std::size_t i = 0; i < records; ++i) {
        w.writeString("Enemy number " + std::to_string(i));
        w.writeSingle(real(random));
        w.writeSingle(real(random));
        // The modulo keeps each Integer below 30000.
        w.writeInteger(static_cast<Integer>(i % 30000));
        w.writeLong(static_cast<Long>(i * 37));
        w.writeBool(i % 3 == 0);
    }
    // The whole file is built in memory before timing starts, so the loop measures only parsing
    // and never disk reading.
    return w.text();
}

void ReadLargeFile(benchmark::State& state) {
    const std::size_t records = 1'000'000;
    std::string text = LargeFile(records);
    for (auto _ : state) {
        // A new reader each pass starts at the text's beginning; the name only labels the text.
        SeqReader reader("large.dat", text);
        double sum = 0;
        // Each record is read back field by field in the order LargeFile wrote it; if either order
        // changes, both must.
        for (std::size_t i = 0; i < records; ++i) {
            benchmark::DoNotOptimize(reader.readString());
            sum += reader.readSingle();
            sum += reader.readSingle();
            sum += reader.readInteger();
            sum += reader.readLong();
            // The values are summed and the sum is passed to DoNotOptimize, so the compiler cannot
            // drop the reads.
            sum += reader.readBool();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Bytes per pass times passes gives the MB/s figure that the 50 MB/s goal is checked against.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(ReadLargeFile)->Unit(benchmark::kMillisecond);

// What start-up reads from disk: items.dat, options.cfg, rez.cfg, controls.cfg, tvc.dat.
void ReadStartUpFiles(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "tv_bench_start";
    fs::create_directories(dir);
    // Overwriting lets a folder left by an earlier run be reused.
    fs::copy_file(fs::path(SHIPPED_CONTENT_DIR) / "items.dat", dir / "items.dat", fs::copy_options::overwrite_existing);
    // The configuration files are written once before timing, so each pass only reads them.
    WriteOptions((dir / "options.cfg").string(), DefaultOptions());
    WriteDisplayMode((dir / "rez.cfg").string(), false);
    WriteKeyBindings((dir / "controls.cfg").string(), DefaultKeyBindings());
    WriteMediaRoot((dir / "tvc.dat").string(), "");
    ItemTable table{};
    for (auto _ : state) {
        LoadItemCatalogue(table, (dir / "items.dat").string());
        benchmark::DoNotOptimize(ReadOptions((dir / "options.cfg").string()));
        benchmark::DoNotOptimize(ReadDisplayMode((dir / "rez.cfg").string()));
        benchmark::DoNotOptimize(ReadKeyBindings((dir / "controls.cfg").string()));
        benchmark::DoNotOptimize(ReadMediaRoot((dir / "tvc.dat").string()));
    }
    // The temporary folder is removed once timing ends.
    fs::remove_all(dir);
}
BENCHMARK(ReadStartUpFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tv

BENCHMARK_MAIN();
