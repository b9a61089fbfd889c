/*
 * Loads the stored mode when built, counts that start as easy or expert, and saves the mode when
 * destroyed. Lists are looked up in the section of the current mode, so the same key can give
 * another answer after a change.
 */
#include "app/mode/CAppModeMgr.h"

#include <cstdlib>

#include "app/mode/CCSVLine.h"
#include "app/startup/IApplicationCalls.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "foundation/settings/CTessoDRBase.h"
#include "foundation/usage/CCRMInt.h"

namespace {

constexpr UINT kModeCategory = 21;

CCRMInt& EasyModeOn() {
  static CCRMInt counter(kModeCategory, "EasyModeOn");
  return counter;
}

CCRMInt& EasyModeOff() {
  static CCRMInt counter(kModeCategory, "EasyModeOff");
  return counter;
}

}  // namespace

CAppModeMgr::CAppModeMgr() : m_mode("Explorer", "EasyMode", CTessoDRBase::FLAG_USER_SETTINGS) {
  m_mode.SetDefault(eAppModeEasy);
  m_mode.Load();
  ++(GetMode() != eAppModeExpert ? EasyModeOn() : EasyModeOff());
}

CAppModeMgr::~CAppModeMgr() { m_mode.Save(); }

eAppMode CAppModeMgr::GetMode() const { return m_mode.GetValue(); }

void CAppModeMgr::SetMode(eAppMode mode) {
  if (mode == GetMode()) return;
  // The value changes before anyone is told, so a listener that calls GetModeIdList from its
  // handler already reads the new mode's section.
  m_mode.SetValue(mode);
  m_mode.NotifyListeners(m_mode);
  ForEachLocked([this, mode](IAppModeMgr* listener) { listener->OnAppModeChanged(this, mode); });
}

bool CAppModeMgr::ReadModeKey(LPCSTR key, CString& value) {
  value.Empty();
  if (!key) return false;
  if (!m_modeFile) {
    m_modeFile = std::make_unique<CRVIniFileReader>();
    const std::string path = ApplicationCalls().GetSkinFolderPath() + "AppMode.ini";
    // The reader is kept even when loading fails; later calls then return false without another
    // try.
    m_modeFile->Load(path.c_str());
  }
  if (!m_modeFile->IsLoaded()) return false;
  char buffer[1024] = {};
  m_modeFile->GetString(GetMode() != eAppModeExpert ? "Easy" : "Expert", key, "", buffer, sizeof buffer);
  value = buffer;
  return !value.IsEmpty();
}

bool CAppModeMgr::GetModeIdList(LPCSTR key, std::vector<int>& ids) {
  CString value;
  if (!ReadModeKey(key, value)) return false;
  CCSVLine pieces;
  pieces.Parse(value);
  for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
    const int id = std::atoi(pieces[i].GetString());
    // Numbers are added to what `ids` already holds: "5323;x;0;5324" appends 5323 and 5324.
    if (id != 0) ids.push_back(id);
  }
  return true;
}
