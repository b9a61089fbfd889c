#pragma once
// Renames many files through the file operations, so that their edit and
// comment files travel with them and the catalogue hears of every change.
//
// A rename never replaces a file: a new name that is taken by another file
// is a failure of that file alone. When one file cannot be renamed (it
// vanished, another program holds it), the files before it keep their new
// names, the rest are still tried, and each failure is listed.

#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CRenameBatch {
 public:
  enum class Reason { Vanished, TargetExists, DuplicateTarget, Refused };
  struct Failure {
    CString oldPath;
    CString newPath;
    Reason reason;
  };

  void Add(const char* oldPath, const char* newPath);
  // The number of files renamed; `flags` are the file operation's.
  int Execute(DWORD flags);
  const std::vector<Failure>& GetFailures() const { return m_failures; }
  // One line per failure, for the user.
  CString DescribeFailures() const;

 private:
  struct Pair {
    CString oldPath;
    CString newPath;
  };
  // Runs the pairs in one operation; returns the pairs not yet tried when
  // the operation stopped at a failure.
  std::vector<Pair> RunOnce(const std::vector<Pair>& pairs, DWORD flags, int& renamed);

  std::vector<Pair> m_pairs;
  std::vector<Failure> m_failures;
};
