#include "navigator/pages/CExifNameValue.h"

CExifNameValue::CExifNameValue(const char* name, const char* value)
    : m_name(name ? name : ""), m_value(value ? value : "") {
  SetText(m_name.c_str());
}

const char* CExifNameValue::GetColumnString(int column) {
  if (column == 0 || column == 1) return m_name.c_str();
  if (column == 2) return m_value.c_str();
  return nullptr;
}
