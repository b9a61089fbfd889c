#include "fileinfo/info/CEXIFInfoPage.h"

#include <algorithm>

#include "mediadb/exif/ExifLibrary.h"
#include "platform/base/CRT.h"
#include "platform/imaging/CExifFile.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

int CEXIFInfoPage::FillExifList(const char* path) {
  m_fields.clear();
  CExifFile* exif = GetExifInterface();
  if (exif) {
    if (path && exif->Open(path)) {
      const unsigned count = exif->GetTagCount();
      for (unsigned i = 0; i < count; ++i) {
        const CString value = exif->GetValueText(exif->GetTagId(i));
        char name[128] = {};
        if (value.IsEmpty() || exif->GetTagName(name, sizeof name, i) <= 0 || !name[0]) continue;
        // Each field goes in front of the first whose name is not smaller.
        const auto at = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& field) {
          return _stricmp(field.first.c_str(), name) >= 0;
        });
        m_fields.insert(at, Field(name, value.GetString()));
      }
    }
    exif->Release();
  }
  if (m_window && m_window->m_hWnd) {
    HWND list = ::GetDlgItem(m_window->m_hWnd, kList);
    if (list) {
      ::SendMessage(list, LB_RESETCONTENT, 0, 0);
      for (const Field& field : m_fields) {
        const std::string line = field.first + ":  " + field.second;
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      }
    }
  }
  return m_fields.empty() ? 0 : 1;
}
