#pragma once
// Every Exif field of a picture as a pair of field name and value text,
// sorted by name ignoring case, read through the program's Exif library.

#include <string>
#include <utility>
#include <vector>

class CWnd;

class CEXIFInfoPage {
 public:
  static constexpr int kList = 5035;
  using Field = std::pair<std::string, std::string>;

  void SetWindow(CWnd* dialog) { m_window = dialog; }
  // 1 when at least one field was found; the list is filled afresh.
  int FillExifList(const char* path);
  const std::vector<Field>& Fields() const { return m_fields; }

 private:
  CWnd* m_window = nullptr;
  std::vector<Field> m_fields;
};
