#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "RecordingHost.h"
#include "generator/Generator.h"
#include "generator/ListText.h"
#include "model/SettingState.h"

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

// Thread starts that fail once this many more have been made, as when the system has no
// thread to spare; -1 lets every start through.
std::atomic<int> threadStartsLeft{-1};

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*run)(void*), void* argument) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  int left = threadStartsLeft.load();
  while (left >= 0) {
    if (left == 0) return EAGAIN;
    if (threadStartsLeft.compare_exchange_weak(left, left - 1)) break;
  }
  return create(thread, attributes, run, argument);
}
#endif

namespace {

// The list as the grid's cells read out one by one: what the fast writer must give byte for byte.
std::string ReadOutCellByCell(const SequenceGrid& g, const ListFormat& format = {}) {
  std::string text;
  const int32_t c = g.DataColumns(), r = g.DataRows();
  const bool byColumn = g.Setting().VertHorzInverse;
  for (int32_t line = 1; line <= (byColumn ? c : r); ++line) {
    std::string cells;
    for (int32_t at = 1; at <= (byColumn ? r : c); ++at) {
      cells += (byColumn ? g.Cell(line, at) : g.Cell(at, line)) + "\t";
    }
    if (!format.trailingTab) cells.pop_back();
    text += cells + (format.crlf ? "\r\n" : "\n");
  }
  return text;
}

const ListFormat kFormats[] = {{}, {.trailingTab = false}, {.crlf = false}, {false, false}};

struct Layout {
  const char* name;
  void (*change)(PanelValues&);
};

const Layout kLayouts[] = {
    {"plain", [](PanelValues&) {}},
    {"blocks of 3", [](PanelValues& p) { p.ReturnCount = 3; }},
    {"one block longer than the list", [](PanelValues& p) { p.ReturnCount = 500; }},
    {"blocks whose numbers differ in length",
     [](PanelValues& p) {
       p.StartNo = 95;
       p.ReturnCount = 3;
       p.SubAddEnable = true;
       p.SubAddCount = 2;
     }},
    {"sub-addresses",
     [](PanelValues& p) {
       p.SubAddEnable = true;
       p.SubAddCount = 5;
       p.SubAddPadding = true;
     }},
    {"sub-addresses in blocks",
     [](PanelValues& p) {
       p.SubAddEnable = true;
       p.SubAddCount = 4;
       p.ReturnCount = 2;
       p.SubAddRadix = 2;
     }},
    {"tab split",
     [](PanelValues& p) {
       p.SubAddEnable = true;
       p.SubAddCount = 3;
       p.SubAddDelimiterTab = true;
     }},
    {"tab split in blocks, head only",
     [](PanelValues& p) {
       p.SubAddEnable = true;
       p.SubAddCount = 3;
       p.SubAddDelimiterTab = true;
       p.SubAddOnlyTop = true;
       p.ReturnCount = 4;
     }},
    {"tab in the prefix",
     [](PanelValues& p) {
       p.PrefixStr = "x\ty";
       p.SuffixEnable = true;
       p.SuffixStr = "\tz";
       p.SubAddEnable = true;
       p.SubAddCount = 2;
       p.SubAddDelimiterTab = true;
       p.ReturnCount = 5;
     }},
    {"numbers change length, counting down",
     [](PanelValues& p) {
       p.StartNo = 12;
       p.Increment = -3;
       p.SubAddEnable = true;
       p.SubAddCount = 2;
     }},
    {"octal wrap with a suffix",
     [](PanelValues& p) {
       p.Radix = 0;
       p.StartNo = -20;
       p.SuffixEnable = true;
       p.SuffixStr = "h";
       p.Padding = 1;
       p.Digits = 5;
     }},
    {"no radix",
     [](PanelValues& p) {
       p.Radix = -1;
       p.SubAddEnable = true;
       p.SubAddCount = 2;
     }},
    {"long lines of the tab split, head only, a tab in the prefix",
     [](PanelValues& p) {
       p.PrefixStr = "x\t" + std::string(1500, 'p');
       p.SubAddEnable = true;
       p.SubAddCount = 300;
       p.SubAddDelimiterTab = true;
       p.SubAddOnlyTop = true;
       p.ReturnCount = 3;
     }},
    {"items larger than a template",
     [](PanelValues& p) {
       p.PrefixStr = std::string(1500, 'p');
       p.SubAddEnable = true;
       p.SubAddCount = 400;
       p.ReturnCount = 2;
     }},
};

}  // namespace

TEST(ListText, StreamsExactlyTheCellsOfTheGridInEveryLayout) {
  for (const Layout& layout : kLayouts) {
    for (bool byColumn : {false, true}) {
      for (int32_t count : {1, 7, 40}) {
        PanelValues p = DesignPanelValues();
        p.Count = count;
        layout.change(p);
        p.VertHorzInverse = byColumn;
        RecordingHost host(p);
        host.answers = {WidthAnswer::No, WidthAnswer::No};
        std::string text;
        ASSERT_EQ(host.Copy(text), GenerateResult::List) << layout.name;
        std::string expected = ReadOutCellByCell(host.grid);
        EXPECT_EQ(text, expected) << layout.name << (byColumn ? ", by column" : "") << ", " << count
                                  << " items";
        EXPECT_EQ(ListTextSize(host.grid), static_cast<int64_t>(expected.size())) << layout.name;
        // The line ends a pipe asks for, from the same grid.
        for (const ListFormat& format : kFormats) {
          std::string formatted;
          StringSink sink(formatted);
          WriteListText(host.grid, sink, {}, format);
          expected = ReadOutCellByCell(host.grid, format);
          EXPECT_EQ(formatted, expected)
              << layout.name << ", tab " << format.trailingTab << ", crlf " << format.crlf;
          EXPECT_EQ(ListTextSize(host.grid, format), static_cast<int64_t>(expected.size()));
        }
      }
    }
  }
}

TEST(ListText, PreviewGridReadsOutWithItsEmptyRest) {
  for (bool byColumn : {false, true}) {
    PanelValues p = DesignPanelValues();
    p.Count = 5000;
    p.SubAddEnable = true;
    p.SubAddCount = 3;
    p.SubAddDelimiterTab = true;
    p.ReturnCount = byColumn ? 1000 : 0;
    p.VertHorzInverse = byColumn;
    RecordingHost host(p);
    ASSERT_EQ(host.Preview(), GenerateResult::List);
    ASSERT_EQ(host.grid.FilledItems(), 3334);
    std::string text;
    StringSink sink(text);
    WriteListText(host.grid, sink);
    EXPECT_EQ(text, ReadOutCellByCell(host.grid));
    EXPECT_EQ(ListTextSize(host.grid), static_cast<int64_t>(text.size()));
  }
}

// A sink that keeps the text but gives no memory of its own: the streaming writer fills it.
class StreamedSink : public StringSink {
 public:
  using StringSink::StringSink;
  char* Place(int64_t) override { return nullptr; }
};

TEST(ListText, WrittenInPlaceByThreadsAsItIsStreamed) {
  struct Case {
    const char* name;
    void (*change)(PanelValues&);
  } cases[] = {
      // Over 16 MB, so the text is split among threads, across numbers of every length.
      {"tab split", [](PanelValues& p) { p.SubAddDelimiterTab = true; }},
      {"head only",
       [](PanelValues& p) {
         p.SubAddDelimiterTab = true;
         p.SubAddOnlyTop = true;
         p.Increment = -7;
       }},
      {"delimiter and padding",
       [](PanelValues& p) {
         p.Padding = 2;
         p.Digits = 6;
         p.SuffixEnable = true;
         p.SuffixStr = "h";
       }},
      // Not ASCII: converted as it streams, so never written in place; the same text all the same.
      {"kanji prefix", [](PanelValues& p) { p.PrefixStr = "\x94\xd4"; }},
  };
  for (const Case& c : cases) {
    PanelValues p = DesignPanelValues();
    p.Count = 99999;
    p.SubAddEnable = true;
    p.SubAddCount = 30;
    c.change(p);
    RecordingHost host(p);
    host.answers = {WidthAnswer::No};
    host.ReadPanel();
    std::string inPlace, streamed;
    StringSink placed(inPlace);
    StreamedSink stream(streamed);
    ASSERT_EQ(Generate(host.current, true, host, &placed), GenerateResult::List) << c.name;
    ASSERT_EQ(Generate(host.current, true, host, &stream), GenerateResult::List) << c.name;
    EXPECT_GT(inPlace.size(), size_t{16} << 20) << c.name;
    EXPECT_TRUE(inPlace == streamed) << c.name;
    EXPECT_EQ(ListTextSize(host.grid), static_cast<int64_t>(inPlace.size())) << c.name;
  }
}

namespace {

// The grid of a copy of the panel, in full.
SequenceGrid CopiedGrid(const PanelValues& p) {
  RecordingHost host(p);
  host.answers = {WidthAnswer::No, WidthAnswer::No};
  std::string text;
  EXPECT_EQ(host.Copy(text), GenerateResult::List);
  return host.grid;
}

}  // namespace

// However many threads share a text, their ranges meet exactly: numbers that change length at
// a range's edge, head only, a block longer than the list (its empty rows go to the last range),
// the empty rest of a preview grid; with the window's turns given by the calling thread or not.
TEST(ListText, WrittenInPlaceTheSameByAnyNumberOfThreads) {
  const std::function<void()> turn = [] {};
  auto check = [&](const SequenceGrid& grid, const std::string& name) {
    const std::string expected = ReadOutCellByCell(grid);
    for (unsigned threads : {1u, 3u, 7u}) {
      for (bool turns : {false, true}) {
        std::string text;
        StringSink sink(text);
        WriteListText(grid, sink, turns ? turn : std::function<void()>{}, {}, threads);
        EXPECT_TRUE(text == expected) << name << ", " << threads << " threads, turns " << turns;
      }
    }
  };
  for (const Layout& layout : kLayouts) {
    for (int32_t count : {1, 7, 40}) {
      PanelValues p = DesignPanelValues();
      p.Count = count;
      layout.change(p);
      check(CopiedGrid(p), std::string(layout.name) + ", " + std::to_string(count) + " items");
    }
  }
  PanelValues p = DesignPanelValues();
  p.Count = 3;
  p.PrefixStr = std::string(10000, 'p');
  p.SubAddEnable = true;
  p.SubAddCount = 500;
  check(CopiedGrid(p), "items too large to keep whole, written by lines");
  p = DesignPanelValues();
  p.Count = 5000;
  p.SubAddEnable = true;
  p.SubAddCount = 3;
  RecordingHost host(p);
  ASSERT_EQ(host.Preview(), GenerateResult::List);
  check(host.grid, "preview");
}

// A turn of the window that throws while the threads write comes out of the copy once they are
// done with the text, and the next copy is whole.
TEST(ListText, ATurnThatThrowsWhileThreadsWriteEndsTheCopy) {
  PanelValues p = DesignPanelValues();
  p.Count = 99999;
  p.SubAddEnable = true;
  p.SubAddCount = 30;
  p.SubAddDelimiterTab = true;
  const SequenceGrid grid = CopiedGrid(p);
  std::string expected;
  StreamedSink stream(expected);
  WriteListText(grid, stream);
  for (unsigned threads : {1u, 3u, 7u}) {
    int turns = 0;
    // The first turn comes before the run, the second as the threads start.
    const std::function<void()> pump = [&turns] {
      if (++turns == 2) throw std::runtime_error("window closed");
    };
    std::string text;
    StringSink sink(text);
    EXPECT_THROW(WriteListText(grid, sink, pump, {}, threads), std::runtime_error) << threads;
    EXPECT_EQ(turns, 2) << threads;
    text.clear();
    WriteListText(grid, sink, pump, {}, threads);
    EXPECT_TRUE(text == expected) << threads;
  }
}

// When the system starts fewer threads than asked for, the calling thread writes the ranges
// that got none.
TEST(ListText, RangesWithoutAThreadAreWrittenByTheCallingThread) {
#if defined(__GLIBC__)
  PanelValues p = DesignPanelValues();
  p.Count = 3000;
  p.SubAddEnable = true;
  p.SubAddCount = 4;
  const SequenceGrid grid = CopiedGrid(p);
  const std::string expected = ReadOutCellByCell(grid);
  const std::function<void()> turn = [] {};
  for (int starts : {0, 2}) {
    std::string text;
    StringSink sink(text);
    threadStartsLeft = starts;
    WriteListText(grid, sink, turn, {}, 7);
    threadStartsLeft = -1;
    EXPECT_TRUE(text == expected) << starts << " threads started";
  }
#else
  GTEST_SKIP() << "thread starts are made to fail through glibc";
#endif
}

// One item a line, each stretch of numbers of one length written as a line stepped in place:
// across the carries at every length (9999 to 10000, 100000 down to 99999), the sign and the
// 32-bit wrap, in every radix and padding, with increments small, large, negative and none, as a
// few threads write it in place and as it streams.
TEST(ListText, OneItemALineIsSteppedExactlyAsTheCellsRead) {
  struct Case {
    const char* name;
    int32_t start, increment, count, radix, padding, digits;
    void (*change)(PanelValues&);
  } cases[] = {
      {"up across 10000", 9990, 1, 300, 1, 0, 0, nullptr},
      {"down across 100000", 100500, -1, 1000, 1, 0, 0, nullptr},
      {"up across zero, zero padded", -20000, 13, 3200, 1, 2, 8, nullptr},
      {"down across zero, space padded", 1200, -1, 2500, 1, 1, 12, nullptr},
      {"every low digit carries", 50000000, -9999, 400, 1, 0, 0, nullptr},
      {"wrapping at 32 bits", 2147483000, 7, 300, 1, 0, 0, nullptr},
      {"wrapping down at 32 bits", -2147482000, -9, 300, 1, 2, 11, nullptr},
      {"an increment longer than the low digits", 0, 123457, 500, 1, 0, 0, nullptr},
      {"an increment of a quarter of the range", 5, 1 << 30, 20, 1, 0, 0, nullptr},
      {"no increment", 12345, 0, 100, 1, 0, 0, nullptr},
      {"hexadecimal across the wrap", -256, 3, 200, 2, 2, 10, nullptr},
      {"hexadecimal down", 0x12345, -0x101, 500, 2, 0, 0, nullptr},
      {"octal across 10000, space padded", 4090, 1, 200, 0, 1, 8, nullptr},
      {"octal of negatives, every carry", -5, 4095, 300, 0, 0, 0, nullptr},
      {"prefix and suffix", 995, 1, 100, 1, 0, 0,
       [](PanelValues& p) {
         p.PrefixStr = "No.";
         p.SuffixEnable = true;
         p.SuffixStr = "-x";
       }},
      {"a line longer than a short copy", 99990, 1, 100, 1, 2, 7,
       [](PanelValues& p) { p.PrefixStr = std::string(40, 'p'); }},
      {"one sub-address", 998, 1, 100, 1, 0, 0,
       [](PanelValues& p) {
         p.SubAddEnable = true;
         p.SubAddCount = 1;
       }},
      {"one sub-address split at a tab in the prefix", -1005, 1, 100, 2, 0, 0,
       [](PanelValues& p) {
         p.PrefixStr = "x\ty";
         p.SubAddEnable = true;
         p.SubAddCount = 1;
         p.SubAddDelimiterTab = true;
       }},
  };
  for (const Case& c : cases) {
    PanelValues p = DesignPanelValues();
    p.StartNo = c.start;
    p.Increment = c.increment;
    p.Count = c.count;
    p.Radix = c.radix;
    p.Padding = c.padding;
    p.Digits = c.digits;
    if (c.change != nullptr) c.change(p);
    const SequenceGrid grid = CopiedGrid(p);
    for (const ListFormat& format : kFormats) {
      std::string streamed;
      StreamedSink stream(streamed);
      WriteListText(grid, stream, {}, format);
      EXPECT_TRUE(streamed == ReadOutCellByCell(grid, format))
          << c.name << ", tab " << format.trailingTab << ", crlf " << format.crlf;
    }
    const std::string expected = ReadOutCellByCell(grid);
    for (unsigned threads : {1u, 3u}) {
      std::string text;
      StringSink sink(text);
      WriteListText(grid, sink, {}, {}, threads);
      EXPECT_TRUE(text == expected) << c.name << ", " << threads << " threads";
    }
  }
}
