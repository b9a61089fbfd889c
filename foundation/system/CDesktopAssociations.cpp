/*
 * Answers and changes the desktop's file associations by reading and writing its text files
 * directly. The constructor fixes the search paths; a lookup then goes from extension to MIME type
 * in the globs2 files, or from type to desktop entry in the mimeapps.list files, reading them
 * afresh on each call. Changes go to the user's own files alone, and each is written as a whole
 * new text. Paths are kept in Linux form and turned into drive paths just before file access.
 */
#include "foundation/system/CDesktopAssociations.h"

#include <cstdlib>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "platform/base/WinError.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

namespace {

constexpr char kDefaults[] = "Default Applications";

bool ReadLinuxFile(const std::string& linuxPath, std::string& text) {
  const std::string path = platform::ToDrivePath(linuxPath);
  return CRVIniFileIO::FileExists(path.c_str()) && CRVIniFileIO::ReadFile(path.c_str(), text) == ERROR_SUCCESS;
}

// Makes the parent folders first, since a new account may have none of them. False when a folder
// or the file cannot be written.
bool WriteLinuxFile(const std::string& linuxPath, const std::string& text) {
  const size_t slash = linuxPath.find_last_of('/');
  if (slash != std::string::npos && !platform::CreateFolderTree(platform::ToDrivePath(linuxPath.substr(0, slash))))
    return false;
  return CRVIniFileIO::WriteFileAtomically(platform::ToDrivePath(linuxPath).c_str(), text, nullptr) ==
         ERROR_SUCCESS;
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// globs2 lines: "weight:type:glob[:flags]"; "cs" among the flags makes the
// glob case-sensitive.
void FindInGlobs(const std::string& text, const std::string& extension, int& bestWeight, std::string& best) {
  const std::string wanted = "*" + extension;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const size_t third = line.find(':', second + 1);
    // Without flags, third is npos and substr takes the rest of the line. "50:image/jpeg:*.jpg"
    // gives the glob "*.jpg", and its type lies between the two colons.
    const std::string glob = line.substr(second + 1, third == std::string::npos ? third : third - second - 1);
    const std::string flags = third == std::string::npos ? std::string() : line.substr(third + 1);
    const bool caseSensitive = flags.find("cs") != std::string::npos;
    // Only a glob made of a star and exactly this extension counts; a pattern such as "README*" is
    // passed over.
    if (caseSensitive ? glob != wanted : Lowered(glob) != Lowered(wanted)) continue;
    const int weight = std::atoi(line.substr(0, first).c_str());
    // On equal weights the line met first stays.
    if (weight > bestWeight) {
      bestWeight = weight;
      best = line.substr(first + 1, second - first - 1);
    }
  }
}

// Works byte by byte in one pass, so the ampersands it adds are not escaped again.
std::string XmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

CDesktopAssociations::CDesktopAssociations() {
  const std::string data = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  const std::string config = platform::SpecialLinuxFolder(CSIDL_APPDATA);
  m_applications = data + "/applications";
  m_userMime = data + "/mime";
  m_mimePackages = m_userMime + "/packages";
  m_userDefaults = config + "/mimeapps.list";
  for (const std::string& folder : platform::DesktopDataFolders())
    m_systemMime.push_back(folder + "/mime");
  // The order is the precedence: DefaultApplication stops at the first list with an entry for the
  // type.
  m_defaultLists.push_back(m_userDefaults);
  for (const std::string& folder : platform::DesktopConfigFolders())
    m_defaultLists.push_back(folder + "/mimeapps.list");
  m_defaultLists.push_back(m_applications + "/mimeapps.list");
  for (const std::string& folder : platform::DesktopDataFolders())
    m_defaultLists.push_back(folder + "/applications/mimeapps.list");
}

std::string CDesktopAssociations::TypeOfExtension(const std::string& extension) const {
  std::vector<std::string> databases{m_userMime};
  databases.insert(databases.end(), m_systemMime.begin(), m_systemMime.end());
  // The user's database overrides the system's: the first one that knows
  // the extension answers.
  for (const std::string& database : databases) {
    std::string text;
    if (!ReadLinuxFile(database + "/globs2", text)) continue;
    // Starts below zero, so that a glob of weight 0 can still win.
    int weight = -1;
    std::string type;
    FindInGlobs(text, extension, weight, type);
    if (!type.empty()) return type;
  }
  return {};
}

std::string CDesktopAssociations::DefaultApplication(const std::string& type) const {
  for (const std::string& list : m_defaultLists) {
    std::string text;
    if (!ReadLinuxFile(list, text)) continue;
    CDesktopEntryFile file;
    file.Parse(text);
    std::string value;
    // A list that lacks the type, or names it with no entry, passes the question on to the next
    // one.
    if (!file.Get(kDefaults, type, value)) continue;
    const std::vector<std::string> entries = CDesktopEntryFile::SplitList(value);
    if (!entries.empty()) return entries.front();
  }
  return {};
}

bool CDesktopAssociations::SetDefaultApplication(const std::string& type, const std::string& desktopFile) const {
  // A list that exists but cannot be read is left alone: writing it anew
  // would lose the user's other choices.
  CDesktopEntryFile file;
  // A missing file loads as empty, so the first choice creates it.
  if (!file.Load(platform::ToDrivePath(m_userDefaults))) return false;
  // Replaces the type's whole value, so entries listed there before are gone.
  file.Set(kDefaults, type, desktopFile + ";");
  return WriteLinuxFile(m_userDefaults, file.Text());
}

bool CDesktopAssociations::ForgetApplications(const std::function<bool(const std::string&)>& isOurs) const {
  CDesktopEntryFile file;
  if (!file.Load(platform::ToDrivePath(m_userDefaults))) return false;
  bool changed = false;
  for (const char* group : {kDefaults, "Added Associations"}) {
    // Keys returns a copy, so lines can be removed while the loop runs.
    for (const std::string& type : file.Keys(group)) {
      std::string value;
      file.Get(group, type, value);
      std::vector<std::string> kept;
      for (const std::string& entry : CDesktopEntryFile::SplitList(value))
        if (!isOurs(entry)) kept.push_back(entry);
      // No entry was dropped; the line is not rewritten and keeps its spacing.
      if (kept.size() == CDesktopEntryFile::SplitList(value).size()) continue;
      changed = true;
      if (kept.empty())
        file.Remove(group, type);
      else
        file.Set(group, type, CDesktopEntryFile::JoinList(kept));
    }
  }
  // With nothing to remove the file is not written and the answer is still true.
  return !changed || WriteLinuxFile(m_userDefaults, file.Text());
}

bool CDesktopAssociations::DeclareType(const std::string& name, const std::string& type, const std::string& comment,
                                       const std::string& extension) const {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + XmlEscaped(type) + "\">\n"
      "    <comment>" + XmlEscaped(comment) + "</comment>\n"
      "    <glob pattern=\"*" + XmlEscaped(extension) + "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  // TypeOfExtension reads globs2, which stays untouched here, so it learns a new type only after
  // the MIME database is rebuilt from the packages.
  return WriteLinuxFile(m_mimePackages + "/" + name + ".xml", xml);
}
