#pragma once
// One Exif field of the information dialog's Exif list: column 1 shows its
// name, column 2 its value text. The program's Exif reader hands out texts
// rather than field objects, so the item keeps its own copies of both.

#include <string>

#include "skin/treelist/CRV_RVTLCViewItem.h"

class CYVExifItem : public CRV_RVTLCViewItem {
 public:
  CYVExifItem(const std::string& name, const std::string& value);

  // Column 1 the name, column 2 the value, cut to size - 1 and terminated;
  // any other column an empty text and false.
  bool GetColumnText(int column, char* buffer, int size) override;
  const std::string& GetValue() const { return m_value; }

 private:
  std::string m_value;
};
