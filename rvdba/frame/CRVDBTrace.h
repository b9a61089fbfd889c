#pragma once
// The library trace: a line is written only when the process-wide trace level
// is greater than the line's threshold; statement texts use threshold 3.
// Where the stream goes and the level come from the connection layer.

#include <ostream>
#include <string_view>

namespace rvdba {

class CRVDBTrace {
 public:
  static constexpr int kStatements = 3;

  static void SetLevel(int level);
  static int Level();
  // The stream stays the caller's; null closes the trace.
  static void SetStream(std::ostream* stream);
  static bool Enabled(int threshold) { return Level() > threshold; }
  // Writes prefix, text and "\n" and flushes.
  static void Write(int threshold, std::string_view prefix, std::string_view text);
};

}  // namespace rvdba
