#include "foundation/system/CRegistryFileTypeRegistrar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/system/CDesktopAssociations.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "foundation/system/SystemQueries.h"
#include "platform/diag/ShellNotify.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"

namespace {

constexpr char kEntry[] = "Desktop Entry";

bool IsIn(char c, const char* extra) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string(extra).find(c) != std::string::npos;
}

bool AllIn(const std::string& text, const char* extra) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [extra](char c) { return IsIn(c, extra); });
}

std::string Text(LPCSTR text) { return text ? text : ""; }

std::string RegistryFileTypeRegistrarLowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void AddToList(CDesktopEntryFile& file, const std::string& group, const std::string& key, const std::string& item) {
  std::string value;
  file.Get(group, key, value);
  std::vector<std::string> items = CDesktopEntryFile::SplitList(value);
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  file.Set(group, key, CDesktopEntryFile::JoinList(items));
}

}  // namespace

// Any other path is quoted, with the characters that mean something inside
// quotes escaped, so that no path can add words to the command.
bool CRegistryFileTypeRegistrar::MakeExecLine(const std::string& programPath, const std::string& switchName,
                                              std::string& exec) {
  std::string linuxPath;
  if (!platform::ToLinuxPath(programPath, linuxPath)) return false;
  // A plain path stands unquoted, as tools that read the first word of
  // the command (xdg-mime) expect.
  std::string quoted;
  if (AllIn(linuxPath, "/._+-,@")) {
    quoted = linuxPath + " ";
  } else {
    quoted = "\"";
    for (char c : linuxPath) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      if (c == '%') quoted += '%';
      quoted += c;
    }
    quoted += "\" ";
  }
  if (!switchName.empty()) quoted += switchName + " ";
  quoted += "%f";
  exec = CDesktopEntryFile::EscapeString(quoted);
  return true;
}

CRegistryFileTypeRegistrar::~CRegistryFileTypeRegistrar() {
  if (m_bChanged) SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

BOOL CRegistryFileTypeRegistrar::RegisterVerb(LPCSTR progId, LPCSTR description, LPCSTR extension, LPCSTR verb,
                                              LPCSTR verbText, LPCSTR programPath, BOOL force) {
  return SUCCEEDED(Register(progId, description, extension, verb, verbText, programPath, force));
}

HRESULT CRegistryFileTypeRegistrar::Register(LPCSTR progIdText, LPCSTR descriptionText, LPCSTR extensionText,
                                             LPCSTR verbText, LPCSTR menuText, LPCSTR programPath, BOOL force) {
  m_bChanged = TRUE;
  GetOsVersionInfo();
  const std::string progId = Text(progIdText);
  const std::string extension = Text(extensionText);
  const std::string verb = Text(verbText);
  // The identifier names a file and the verb an action: nothing in them may
  // reach another folder or another line.
  if (!AllIn(progId, "._-") || !AllIn(verb, "-")) return E_INVALIDARG;
  std::string exec;
  if (!MakeExecLine(Text(programPath), {}, exec)) return E_FAIL;

  const CDesktopAssociations associations;
  const bool extensionValid = extension.size() > 1 && extension[0] == '.' && AllIn(extension.substr(1), "._+-");
  std::string type;
  if (extensionValid) {
    type = associations.TypeOfExtension(extension);
    if (type.empty()) {
      type = "application/x-" + RegistryFileTypeRegistrarLowered(progId);
      if (!associations.DeclareType(progId + "-" + RegistryFileTypeRegistrarLowered(extension.substr(1)), type, Text(descriptionText),
                                    extension))
        return E_FAIL;
    }
  }

  const bool folderMade = platform::CreateFolderTree(platform::ToDrivePath(associations.ApplicationsFolder()));
  const std::string entryPath = platform::ToDrivePath(associations.ApplicationsFolder() + "/" + progId + ".desktop");
  CDesktopEntryFile entry;
  if (!folderMade || !entry.Load(entryPath)) return E_FAIL;
  const std::string name = CDesktopEntryFile::EscapeString(Text(menuText));
  std::string oldName;
  entry.Set(kEntry, "Type", "Application");
  // The entry is listed under the text of its main verb.
  if (verb == "open" || !entry.Get(kEntry, "Name", oldName)) entry.Set(kEntry, "Name", name);
  entry.Set(kEntry, "Comment", CDesktopEntryFile::EscapeString(Text(descriptionText)));
  entry.Set(kEntry, "Exec", exec);
  // Offered for its files, not listed among the programs of the menu.
  entry.Set(kEntry, "NoDisplay", "true");
  AddToList(entry, kEntry, "Actions", verb);
  if (!type.empty()) AddToList(entry, kEntry, "MimeType", type);
  const std::string action = std::string("Desktop Action ") + verb;
  entry.Set(action, "Name", name);
  entry.Set(action, "Exec", exec);
  if (!entry.Save(entryPath)) return E_FAIL;

  if (extension.empty()) return S_OK;
  if (!extensionValid) return E_INVALIDARG;
  const std::string ours = progId + ".desktop";
  const std::string owner = associations.DefaultApplication(type);
  if (!owner.empty() && owner != ours && !force) return S_OK;
  return associations.SetDefaultApplication(type, ours) ? S_OK : E_FAIL;
}
