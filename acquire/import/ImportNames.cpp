#include "acquire/import/ImportNames.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <locale.h>

#include "platform/files/FileApi.h"

namespace {

constexpr int kLastVariant = 99;

bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string FormatUserDate(const SYSTEMTIME& date, const char* format) {
  std::tm parts{};
  parts.tm_year = date.wYear - 1900;
  parts.tm_mon = date.wMonth - 1;
  parts.tm_mday = date.wDay;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  std::mktime(&parts);  // fills the weekday
  char text[128] = "";
  // The program runs in the C locale; the date is written as the user's.
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (user) {
    strftime_l(text, sizeof text, format, &parts, user);
    freelocale(user);
  } else {
    std::strftime(text, sizeof text, format, &parts);
  }
  return text;
}

std::string DateFolderName(const SYSTEMTIME& date) { return FormatUserDate(date, "%Y-%m-%d, %A"); }

std::string UniqueEntryName(const std::string& folder, const std::string& name) {
  if (!Exists(folder + name)) return name;
  for (int i = 2; i <= kLastVariant; ++i) {
    char candidate[300];
    std::snprintf(candidate, sizeof candidate, "%s (%i)", name.c_str(), i);
    if (!Exists(folder + candidate)) return candidate;
  }
  return {};
}

std::string UniqueFileName(const std::string& folder, const std::string& fileName,
                           const std::function<bool(const std::string& name)>& taken) {
  const auto free = [&](const std::string& name) { return !Exists(folder + name) && !(taken && taken(name)); };
  if (free(fileName)) return fileName;
  const size_t dot = fileName.rfind('.');
  const std::string title = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
  for (int i = 2; i <= kLastVariant; ++i) {
    char candidate[300];
    std::snprintf(candidate, sizeof candidate, "%s (%i)%s", title.c_str(), i, extension.c_str());
    if (free(candidate)) return candidate;
  }
  return {};
}

std::string NumberedFileName(const std::string& folder, const std::string& mask, int& counter,
                             const std::string& extension) {
  for (; counter <= 9999; ++counter) {
    char candidate[300];
    std::snprintf(candidate, sizeof candidate, "%s%04d%s", mask.c_str(), counter, extension.c_str());
    if (!Exists(folder + candidate)) return candidate;
  }
  return {};
}

std::string LastPathComponent(const std::string& path) {
  std::string trimmed = path;
  while (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
  const size_t slash = trimmed.rfind('\\');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string WithTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string SoundNameBeside(const std::string& photoName, const std::string& soundName) {
  const size_t dot = soundName.rfind('.');
  return photoName.substr(0, photoName.rfind('.')) + (dot == std::string::npos ? "" : soundName.substr(dot));
}
