#pragma once
// The application mode (easy or expert): kept in the user settings, told to
// the windows that listen, and the lists of what each menu or panel shows in
// the mode, read from "AppMode.ini" of the current skin. The file is read
// once per manager, so a skin change during the run is not seen.

#include <memory>
#include <vector>

#include "app/mode/IAppModeMgr.h"
#include "foundation/config/CSingleton.h"
#include "foundation/listeners/CListenerAccu.h"
#include "foundation/settings/CRegEnum.h"
#include "platform/base/CString.h"

class CRVIniFileReader;

class CAppModeMgr : public CSingleton<CAppModeMgr>, public CListenerAccu<IAppModeMgr> {
 public:
  CAppModeMgr();
  ~CAppModeMgr() override;

  eAppMode GetMode() const;
  // Tells the setting's listeners and then each mode listener, in order and
  // under the list's lock; nothing when the mode does not change. The mode
  // is written when the manager ends or the settings are saved.
  void SetMode(eAppMode mode);
  // The numbers of `key`'s list in the section of the current mode, in
  // order, non-numbers and zeros left out; false without such a value.
  bool GetModeIdList(LPCSTR key, std::vector<int>& ids);
  // The text of `key` in the section of the current mode; false when empty.
  bool ReadModeKey(LPCSTR key, CString& value);

 private:
  CRegEnum<eAppMode> m_mode;
  std::unique_ptr<CRVIniFileReader> m_modeFile;
};
