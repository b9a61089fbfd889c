#pragma once
// One category as a file list shows it: its symbol and its name.

#include <memory>

#include "gfx/dib/CRV_AlphaDIB.h"
#include "platform/base/CString.h"

class CDBCategory {
 public:
  CDBCategory() = default;
  virtual ~CDBCategory() = default;

  // Null without a symbol image.
  const CRV_AlphaDIB* Symbol() const { return m_symbol && !m_symbol->IsEmpty() ? m_symbol.get() : nullptr; }
  const CString& Name() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  // Reads the symbol from its stored form (colour image, then mask).
  bool ReadSymbol(const uint8_t* data, size_t size);

 private:
  std::unique_ptr<CRV_AlphaDIB> m_symbol;
  CString m_name;
};
