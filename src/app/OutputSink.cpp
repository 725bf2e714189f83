/*
 * Passes blocks to standard output until one fails, which latches `failed_`.
 */
#include "OutputSink.h"

#include "platform/StandardStreams.h"

void OutputSink::Write(const char* data, size_t size) {
  if (!failed_) failed_ = !WriteStandardOutput(std::string_view(data, size));
}
