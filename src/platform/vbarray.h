#pragma once
// Fixed-bound arrays as the program's shared tables declare them: an index
// outside the bounds is a failure of the procedure using it, never a stray write.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vb {

// A run-time failure of a procedure (what VB reported as a trappable error).
class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T, int Lo, int Hi>
class Array {
  static_assert(Hi >= Lo);

 public:
  static constexpr int LBound = Lo;
  static constexpr int UBound = Hi;

  T& operator[](long i) { return items_[Index(i)]; }
  const T& operator[](long i) const { return items_[Index(i)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void Fill(const T& value) { items_.fill(value); }

 private:
  // Small enough to inline, so that a loop within the bounds checks nothing.
  static std::size_t Index(long i) {
    if (i < Lo || i > Hi) [[unlikely]]
      OutOfRange(i);
    return static_cast<std::size_t>(i - Lo);
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void OutOfRange(long i) {
    throw RuntimeError("下标越界: " + std::to_string(i));
  }
  std::array<T, Hi - Lo + 1> items_{};
};

// Two-dimensional table with both bounds checked.
template <class T, int Hi1, int Hi2>
class Array2 {
 public:
  T& operator()(long i, long j) { return rows_[i][j]; }
  const T& operator()(long i, long j) const { return rows_[i][j]; }

 private:
  Array<Array<T, 0, Hi2>, 0, Hi1> rows_{};
};

}  // namespace vb
