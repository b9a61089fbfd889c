/*
 * Fills a popup with links from two sources, the installation settings first and the skin's
 * Surface.ini after them. Names, targets and command ids are added in step, so a command's target
 * is found by its distance from the first id. That mapping holds for one Fill per menu, because a
 * second would move the first id while the earlier targets stay.
 */
#include "mainwnd/links/CLinkMenu.h"

#include <algorithm>
#include <string>

#include "app/startup/IApplicationCalls.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/CRT.h"

namespace {

constexpr UINT kNameNotFound = 33306;
constexpr UINT kLinkNotFound = 33307;

CString Text(UINT id, LPCSTR fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

// A skin is outside input: what it links to is opened with the desktop's
// default program, which runs a local launcher or script. Only web
// addresses are taken from it.
bool IsWebAddress(const char* target) {
  return _strnicmp(target, "http://", 7) == 0 || _strnicmp(target, "https://", 8) == 0;
}

// A count of 5000 becomes 100 and -3 becomes 0, so a bad count can neither flood the menu nor run
// below zero.
int Bounded(int count) { return std::clamp(count, 0, CLinkMenu::kMaxLinksPerSource); }

}  // namespace

CLinkMenu::CLinkMenu(UINT, CWnd*) {}

CLinkMenu::~CLinkMenu() = default;

UINT CLinkMenu::Fill(LPCSTR section, UINT firstId) {
  IApplicationCalls& calls = ApplicationCalls();
  const int settingLinks = Bounded(std::atoi(calls.GetInstallSetting(section, "NUM_LINKS", "0").GetString()));
  CRVIniFileReader surface;
  const std::string surfacePath = calls.GetSkinFolderPath() + "Surface.ini";
  const bool haveSurface = surface.Load(surfacePath.c_str());
  const int skinLinks = haveSurface ? Bounded(surface.GetInt(section, "NUM_LINKS", 0)) : 0;
  if (settingLinks + skinLinks == 0) return firstId;

  const CString defaultName = Text(kNameNotFound, "name not found");
  const CString defaultTarget = Text(kLinkNotFound, "link not found in ini");
  m_firstId = firstId;
  m_count = settingLinks + skinLinks;
  // With firstId 100, two setting links and three skin links take 100 to 104, and 105 is returned.
  // The keys in both sources count from 1.
  UINT id = firstId;
  for (int i = 1; i <= settingLinks; ++i) {
    const std::string nameKey = "LinkName_" + std::to_string(i);
    const std::string linkKey = "Link_" + std::to_string(i);
    AddLink(id++, calls.GetInstallSetting(section, nameKey.c_str(), defaultName),
            calls.GetInstallSetting(section, linkKey.c_str(), defaultTarget));
  }
  for (int i = 1; i <= skinLinks; ++i) {
    const std::string nameKey = "LinkName_" + std::to_string(i);
    const std::string linkKey = "Link_" + std::to_string(i);
    char name[1024] = {};
    char target[1024] = {};
    surface.GetString(section, nameKey.c_str(), defaultName, name, sizeof name);
    surface.GetString(section, linkKey.c_str(), defaultTarget, target, sizeof target);
    // A refused target is stored as an empty string rather than skipped, which keeps ids and array
    // positions aligned.
    AddLink(id++, name, IsWebAddress(target) ? target : "");
  }
  return id;
}

void CLinkMenu::AddLink(UINT id, const CString& name, const CString& target) {
  m_names.Add(name);
  m_targets.Add(target);
  AppendItem(id, name, 0);
}

LPCSTR CLinkMenu::GetLink(UINT commandId) const {
  if (m_count == 0 || commandId < m_firstId || commandId >= m_firstId + static_cast<UINT>(m_count)) return nullptr;
  return m_targets[commandId - m_firstId].GetString();
}
