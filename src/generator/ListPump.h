#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Calls the window's pump when its interval has passed, as the cells of a list go by: a long run
// lets the window handle its messages at least this often, and reads the clock only every so
// many cells.
class ListPump {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kInterval = std::chrono::milliseconds(5);
  static constexpr int64_t kCellsPerClockRead = 2048;

  explicit ListPump(const std::function<void()>& pump) : pump_(pump), last_(Clock::now()) {}
  bool Set() const { return static_cast<bool>(pump_); }
  void Cells(int64_t cells) {
    if (!pump_ || (untilClock_ -= cells) > 0) return;
    untilClock_ = kCellsPerClockRead;
    if (Clock::now() - last_ >= kInterval) Now();
  }
  void Now() {
    if (!pump_) return;
    pump_();
    last_ = Clock::now();
  }

 private:
  const std::function<void()>& pump_;
  Clock::time_point last_;
  int64_t untilClock_ = kCellsPerClockRead;
};
