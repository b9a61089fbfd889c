/*
 * Finds the version named in a version file and compares it with the running one. CheckVersionFile
 * gets the text from an address or through ReadLocal, then gives it line by line to
 * ProgramVersion::Parse until one line yields a version. Failures are not thrown but recorded as
 * an outcome with a detail text, which DescribeVersionCheck turns into the message for the user.
 */
#include "app/update/VersionCheck.h"

#include <cctype>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/net/HttpsRequest.h"

namespace {

// A version file is a line or two; anything larger is not one.
constexpr size_t kMaxVersionFile = 64 * 1024;

// Looks for "://" anywhere, so a plain drive path such as "C:\version.txt" is read as a file.
bool IsAddress(const std::string& source) { return source.find("://") != std::string::npos; }

bool ReadLocal(const std::string& path, std::string& text, std::string& detail) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    detail = "the file cannot be opened";
    return false;
  }
  // One byte more than allowed: if that byte gets filled, the file is over the limit, and its size
  // need not be asked for separately.
  std::vector<char> buffer(kMaxVersionFile + 1);
  DWORD read = 0;
  const BOOL ok = ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr);
  // Closed before the results are judged, so that none of the returns below leaves the handle
  // open.
  CloseHandle(file);
  if (!ok) {
    detail = "the file cannot be read";
    return false;
  }
  if (read > kMaxVersionFile) {
    detail = "the file is too large to be a version file";
    return false;
  }
  text.assign(buffer.data(), read);
  return true;
}

}  // namespace

bool ProgramVersion::Parse(const std::string& text, ProgramVersion& version) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (text.compare(at, 8, "version=") == 0 || text.compare(at, 8, "Version=") == 0) at += 8;
  ProgramVersion parsed;
  int count = 0;
  while (count < 4 && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = value * 10 + (text[at] - '0');
      // Tested after each digit, so the value cannot overflow however long the number is: it
      // reaches at most 65535 * 10 + 9 before the loop is left. 65535 is accepted, 65536 rejects
      // the whole text.
      if (value > 0xFFFF) return false;  // a version part is a 16-bit number
      ++at;
    }
    parsed.parts[static_cast<size_t>(count++)] = static_cast<int>(value);
    if (at < text.size() && text[at] == '.') ++at;
    else break;
  }
  if (count == 0) return false;
  version = parsed;
  return true;
}

std::string ProgramVersion::ToString() const {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
         std::to_string(parts[3]);
}

VersionCheckResult CheckVersionFile(const std::string& source, const std::string& running,
                                    const VersionCheckOptions& options) {
  VersionCheckResult result;
  // The result starts as kNotConfigured, so an empty source needs nothing filled in.
  if (source.empty()) return result;
  std::string text;
  if (IsAddress(source)) {
    platform::HttpsOptions https;
    https.timeoutMs = options.timeoutMs;
    https.maxBody = kMaxVersionFile;
    https.caFile = options.caFile;
    platform::HttpsResult answer;
    if (!platform::HttpsGet(source, https, answer)) {
      result.outcome = VersionCheckResult::Outcome::kUnreachable;
      result.detail = answer.error;
      return result;
    }
    // Any other status may carry an error page, whose text must not be searched for a version.
    if (answer.status != 200) {
      result.outcome = VersionCheckResult::Outcome::kUnreadable;
      result.detail = "the server answered " + std::to_string(answer.status);
      return result;
    }
    text = std::move(answer.body);
  } else if (!ReadLocal(source, text, result.detail)) {
    result.outcome = VersionCheckResult::Outcome::kUnreadable;
    return result;
  }
  size_t start = 0;
  // The <= lets an empty text pass through once and end as "it names no version". After the last
  // line, end is the text's size, so start becomes size + 1 and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (ProgramVersion::Parse(text.substr(start, end - start), result.available)) {
      ProgramVersion current;
      // The result is not tested: a running text without a version leaves current at 0.0.0.0.
      ProgramVersion::Parse(running, current);
      // The parts are compared as numbers from left to right, so 1.10 is newer than 1.9, and 1.2
      // equals 1.2.0.0. An equal or older version in the file counts as kCurrent.
      result.outcome = current < result.available ? VersionCheckResult::Outcome::kNewer
                                                  : VersionCheckResult::Outcome::kCurrent;
      return result;
    }
    start = end + 1;
  }
  result.outcome = VersionCheckResult::Outcome::kUnreadable;
  result.detail = "it names no version";
  return result;
}

std::string DescribeVersionCheck(const VersionCheckResult& result, const std::string& running,
                                 const std::string& source) {
  using Outcome = VersionCheckResult::Outcome;
  switch (result.outcome) {
    case Outcome::kNotConfigured:
      return "No version file is set up for the update check.\n\nName a file or an https address under "
             "\"Update\", \"VersionFile\" in the settings.";
    case Outcome::kUnreachable:
      return "The update address could not be reached:\n" + source + "\n\n" + result.detail +
             "\n\nPlease check the internet connection and try again later.";
    case Outcome::kUnreadable:
      return "The version file could not be read:\n" + source + "\n\n(" + result.detail + ")";
    case Outcome::kCurrent:
      return "You are using the current version (" + running + ").";
    case Outcome::kNewer:
      return "Version " + result.available.ToString() + " is available (this is version " + running +
             ").\n\nOnce it is installed, restart the program to use it. Restart the program now?";
  }
  // Reached only by a value outside the enumeration; each named outcome returns above.
  return std::string();
}
