#include "app/shell/CShortcut.h"

#include "app/shell/CShellIcon.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"

IMPLEMENT_DYNAMIC(CShortcut, CObject)

namespace {

constexpr char kEntry[] = "Desktop Entry";
constexpr size_t kMaxText = MAX_PATH - 1;

// The string escapes of the format: \s \n \t \r \\.
std::string Unescaped(const std::string& value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 >= value.size()) {
      text += value[i];
      continue;
    }
    const char c = value[++i];
    text += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return text;
}

std::string Cut(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

// A Linux path becomes the program's drive form; anything else (a URL, a
// program name looked up on PATH) stays.
std::string ProgramForm(const std::string& text) { return !text.empty() && text[0] == '/' ? platform::ToDrivePath(text) : text; }

HICON IconAt(const std::string& location, int size) {
  if (!location.empty() && location[0] == '/') return CShellIcon::LoadPngIcon(location, size);
  return CShellIcon::LoadThemeIcon(location, size);
}

bool ReadBounded(const std::string& path, std::string& text) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  text.assign(CShortcut::kMaxEntrySize + 1, '\0');
  DWORD read = 0;
  const BOOL ok = ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  CloseHandle(file);
  text.resize(read);
  return ok && read <= CShortcut::kMaxEntrySize;
}

}  // namespace

CShortcut::CShortcut(LPCSTR linkPath, bool readNow) : m_linkPath(linkPath ? linkPath : "") {
  if (readNow) Load();
}

bool CShortcut::SplitExecLine(const std::string& exec, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i >= exec.size()) return false;  // an open quote
        if (exec[i] == '"') break;
        if (exec[i] == '\\') {
          if (i + 1 >= exec.size()) return false;
          word += exec[++i];
        } else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
          word += exec[++i];
        } else {
          word += exec[i];
        }
      }
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    if (c == '%') {
      if (i + 1 >= exec.size()) return false;
      const char code = exec[++i];
      if (code == '%') {
        word += '%';
        inWord = true;
      }
      // Other field codes stand for what the desktop passes; a word made
      // only of one is left out.
      continue;
    }
    word += c;
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return true;
}

bool CShortcut::Load() {
  m_target.clear();
  std::string text;
  if (!ReadBounded(m_linkPath, text)) return false;
  CDesktopEntryFile entry;
  entry.Parse(text);
  std::string type, value;
  if (!entry.Get(kEntry, "Type", type)) return false;
  if (type == "Link") {
    if (!entry.Get(kEntry, "URL", value) || Unescaped(value).size() > kMaxText) return false;
    m_target = Unescaped(value);
  } else if (type == "Application") {
    std::vector<std::string> words;
    if (!entry.Get(kEntry, "Exec", value) || !SplitExecLine(Unescaped(value), words) || words.empty() ||
        words[0].size() > kMaxText)
      return false;
    m_target = ProgramForm(words[0]);
    std::string arguments;
    for (size_t i = 1; i < words.size(); ++i) arguments += (i > 1 ? " " : "") + words[i];
    m_arguments = Cut(arguments);
  } else {
    return false;
  }
  if (entry.Get(kEntry, "Path", value)) m_workingDirectory = Cut(ProgramForm(Unescaped(value)));
  if (entry.Get(kEntry, "Comment", value)) m_description = Cut(Unescaped(value));
  if (!entry.Get(kEntry, "Icon", value) || value.empty()) return false;
  m_iconLocation = Cut(Unescaped(value));
  m_iconIndex = 0;
  m_largeIcon = IconAt(m_iconLocation, 32);
  m_smallIcon = IconAt(m_iconLocation, 16);
  if (!m_largeIcon || !m_smallIcon) return false;
  OnLoaded();
  return true;
}
