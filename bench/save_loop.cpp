// save_loop PATH MEGABYTES [TIMES]: saves that many megabytes to PATH the way every save of the
// program goes, TIMES times or until it is killed. killed_saves.sh kills it at random moments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/AtomicFile.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: save_loop PATH MEGABYTES [TIMES]\n");
    return 2;
  }
  const std::string content(static_cast<size_t>(std::atoi(argv[2])) << 20, 'x');
  const long times = argc == 4 ? std::atol(argv[3]) : -1;
  for (long done = 0; times < 0 || done < times; ++done) {
    if (ReplaceFileContent(argv[1], content) != FileReplaceResult::kReplaced) return 1;
  }
  return 0;
}
