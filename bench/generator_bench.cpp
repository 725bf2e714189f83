// Speed and memory of the generator at the panel's limits: 99,999 items x 999 sub-addresses.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "QuietHost.h"
#include "generator/Generator.h"
#include "generator/ListText.h"
#include "model/SettingState.h"
#include "platform/IntegerText.h"

namespace {

class CountingSink : public TextSink {
 public:
  void Write(const char*, size_t size) override { bytes += static_cast<int64_t>(size); }
  int64_t bytes = 0;
};

PanelValues Limits(bool tab) {
  PanelValues p = DesignPanelValues();
  p.Count = 99999;
  p.Padding = 2;
  p.Digits = 5;
  p.SubAddEnable = true;
  p.SubAddCount = 999;
  p.SubAddPadding = true;
  p.SubAddDelimiterTab = tab;
  return p;
}

double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// The copy: the whole text built in one string, as the clipboard gets it.
void BM_CopyAtLimits(benchmark::State& state) {
  const PanelValues panel = Limits(true);
  const SEQ_SETTING setting = RecordFromPanel(panel);
  int64_t bytes = 0;
  for (auto _ : state) {
    QuietHost host(panel);
    std::string text;
    StringSink sink(text);
    Generate(setting, true, host, &sink);
    bytes = static_cast<int64_t>(text.size());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_over_text"] = PeakRssBytes() / static_cast<double>(bytes);
}
BENCHMARK(BM_CopyAtLimits)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Streams the whole list of a panel into a sink that only counts, as tallymint-cli does.
void Stream(benchmark::State& state, const PanelValues& panel) {
  const SEQ_SETTING setting = RecordFromPanel(panel);
  for (auto _ : state) {
    QuietHost host(panel);
    CountingSink sink;
    Generate(setting, true, host, &sink);
    state.SetBytesProcessed(state.bytes_processed() + sink.bytes);
  }
}

void BM_StreamAtLimits(benchmark::State& state) {
  Stream(state, Limits(false));
}
BENCHMARK(BM_StreamAtLimits)->Unit(benchmark::kMillisecond);

// Rows of a thousand column blocks with the tab split: bands too large to keep whole, written a
// line at a time.
void BM_StreamInBlocks(benchmark::State& state) {
  PanelValues panel = Limits(true);
  panel.ReturnCount = 100;
  Stream(state, panel);
}
BENCHMARK(BM_StreamInBlocks)->Unit(benchmark::kMillisecond);

// Narrow column blocks read out by rows: lines of ten thousand cells, kept whole.
void BM_StreamInNarrowBlocks(benchmark::State& state) {
  PanelValues panel = Limits(false);
  panel.ReturnCount = 10;
  Stream(state, panel);
}
BENCHMARK(BM_StreamInNarrowBlocks)->Unit(benchmark::kMillisecond);

// One number a line, as many lines as the limits make: the numbers stepped as text.
void BM_StreamOneItemALine(benchmark::State& state) {
  PanelValues panel = DesignPanelValues();
  panel.Count = 99899001;
  panel.PrefixEnable = false;
  Stream(state, panel);
}
BENCHMARK(BM_StreamOneItemALine)->Unit(benchmark::kMillisecond);

// A preview refresh: lays the whole grid out and measures the widest number, writes no text.
void BM_PreviewAtLimits(benchmark::State& state) {
  const PanelValues panel = Limits(true);
  const SEQ_SETTING setting = RecordFromPanel(panel);
  QuietHost host(panel);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Generate(setting, false, host, nullptr));
  }
  state.counters["rows"] = host.Grid().RowCount();
}
BENCHMARK(BM_PreviewAtLimits)->Unit(benchmark::kMicrosecond);

// What a repaint asks of the grid: one screenful of cells somewhere far down.
void BM_VisibleCells(benchmark::State& state) {
  const PanelValues panel = Limits(true);
  QuietHost host(panel);
  Generate(RecordFromPanel(panel), true, host, nullptr);
  const SequenceGrid& grid = host.Grid();
  int32_t top = grid.RowCount() - 60;
  for (auto _ : state) {
    for (int32_t row = top; row < top + 50; ++row) {
      for (int32_t col = 0; col < grid.ColCount(); ++col) {
        benchmark::DoNotOptimize(grid.Cell(col, row));
      }
    }
  }
}
BENCHMARK(BM_VisibleCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
