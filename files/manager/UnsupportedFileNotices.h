#pragma once
// The notice that a file holds a format the program cannot use. Outside a
// batch each file gets its own box. While a batch runs on the thread (a
// list being read or added, which may name thousands of such files), the
// first few files get their box as always and the rest are counted: one
// box with their number follows when the outermost batch ends.

#include <cstddef>

#include "platform/base/WinTypes.h"

class UnsupportedFileNotices {
 public:
  // How many files of a batch are named in boxes of their own.
  static constexpr size_t kNamedInBatch = 3;
  static constexpr UINT kUnsupportedFormat = 64163;

  // Tells the user about `path`, or counts it in the running batch.
  static void Report(const char* path);

  // A batch for the thread while it lives; batches inside another belong
  // to the outer one.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    friend class UnsupportedFileNotices;
    Batch* m_outer;
    size_t m_named = 0;
    size_t m_counted = 0;
  };
};
