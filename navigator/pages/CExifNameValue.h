#pragma once
// One Exif field of the file-information page: its name is the row's text
// (data columns 0 and 1), its value data column 2.

#include <string>

#include "skin/treelist/CRV_RVTLCViewItem.h"

class CExifNameValue : public CRV_RVTLCViewItem {
 public:
  CExifNameValue(const char* name, const char* value);

  const std::string& GetName() const { return m_name; }
  const std::string& GetValue() const { return m_value; }
  const char* GetColumnString(int column) override;

 private:
  std::string m_name;
  std::string m_value;
};
