// Code page 932 to UTF-8 at the size of a copy: what the clipboard converts of a list with
// Japanese prefixes, and of a plain ASCII one.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/CodePage932.h"

namespace {

// 64 MB of list lines: "番号00001.001" and the like, or ASCII only.
std::string ListBytes(bool japanese) {
  const std::string prefix = japanese ? *Utf8ToCp932("番号ｱ") : "D";
  std::string line = prefix + "00001.001\t\r\n";
  std::string text;
  while (text.size() < (64u << 20)) text += line;
  return text;
}

void BM_Cp932ToUtf8(benchmark::State& state) {
  const std::string text = ListBytes(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Cp932ToUtf8Lossy(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Cp932ToUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
