#pragma once
// The update check: compares the version named in a version file with the
// running program's. The file is a local one or an https address that the
// user configured; it is read only after the user agreed to go online, and
// nothing from it is run or installed. Its first line that holds a version
// counts: "1.2.3.4" or "version=1.2.3.4".

#include <array>
#include <string>

// "Update"/"VersionFile" of the user settings names the file to compare
// with.
inline constexpr char kVersionFileSection[] = "Update";
inline constexpr char kVersionFileKey[] = "VersionFile";

struct ProgramVersion {
  std::array<int, 4> parts{0, 0, 0, 0};
  // Up to four dot-separated numbers; false for a text without one.
  static bool Parse(const std::string& text, ProgramVersion& version);
  std::string ToString() const;
  bool operator<(const ProgramVersion& other) const { return parts < other.parts; }
};

struct VersionCheckResult {
  enum class Outcome {
    kNotConfigured,  // no file or address is set
    kUnreachable,    // the address did not answer (time-out, refused, no https)
    kUnreadable,     // the file is missing, too large or names no version
    kCurrent,        // the file's version is not newer than the program's
    kNewer,          // the file names a newer version
  };
  Outcome outcome = Outcome::kNotConfigured;
  ProgramVersion available;
  // Why the file could not be read, for the message to the user.
  std::string detail;
};

struct VersionCheckOptions {
  long timeoutMs = 10000;
  // A CA bundle to trust instead of the system's (a test's own server).
  std::string caFile;
};

// `source`: a path in drive form or an https address; `running`: the
// program's version text.
VersionCheckResult CheckVersionFile(const std::string& source, const std::string& running,
                                    const VersionCheckOptions& options = {});
// The text the user is shown for a result.
std::string DescribeVersionCheck(const VersionCheckResult& result, const std::string& running,
                                 const std::string& source);
