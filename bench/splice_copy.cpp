// The pipe's bound for a producer that has nothing to format: writes as many bytes as a file
// holds to standard output, a pipe, copying them from the file's first 4 MiB held in memory (the
// whole file when smaller) into fresh huge pages, 2 MiB at a time; each span is handed to the pipe
// (vmsplice) and unmapped at once, so that no page a reader may still see is written again. It
// does what tallymint-cli does into a pipe, but for the formatting, from a source in the cache as
// tallymint-cli's templates are:
//   splice_copy FILE | wc -c
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kSource = 2 * kHugePage;

// A fresh span of one huge page, aligned to it; nullptr when the system gives none.
char* FreshSpan() {
  void* raw =
      mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* start = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                          ~(uintptr_t{kHugePage} - 1));
  if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
  munmap(aligned + kHugePage, static_cast<size_t>(start + 2 * kHugePage - aligned - kHugePage));
  madvise(aligned, kHugePage, MADV_HUGEPAGE);
  return aligned;
}

bool Hand(char* data, size_t size) {
  iovec piece{data, size};
  while (piece.iov_len > 0) {
    const ssize_t moved = vmsplice(STDOUT_FILENO, &piece, 1, 0);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    piece.iov_base = static_cast<char*>(piece.iov_base) + moved;
    piece.iov_len -= static_cast<size_t>(moved);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: splice_copy FILE (standard output a pipe)\n", stderr);
    return 2;
  }
  const int in = open(argv[1], O_RDONLY);
  struct stat status;
  if (in < 0 || fstat(in, &status) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  const auto size = static_cast<size_t>(status.st_size);
  std::vector<char> source(std::min(size, kSource));
  for (size_t got = 0; got < source.size();) {
    const ssize_t n = read(in, source.data() + got, source.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::perror(argv[1]);
      return 1;
    }
    got += static_cast<size_t>(n);
  }
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
  for (size_t at = 0; at < size; at += kHugePage) {
    const size_t piece = std::min(kHugePage, size - at);
    char* span = FreshSpan();
    if (span == nullptr) return 1;
    std::memcpy(span, source.data() + at % source.size(), piece);
    const bool handed = Hand(span, piece);
    munmap(span, kHugePage);
    if (!handed) {
      std::perror("vmsplice");
      return 1;
    }
  }
  return 0;
}
