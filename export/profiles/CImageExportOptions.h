#pragma once
// The option bytes of a profile's target format, as the format's options
// object hands them out and takes them back (for JPEG the quality as four
// little-endian bytes), stored in the profile file in Base64.

#include <vector>

#include "foundation/xml/CMsXmlElement.h"
#include "platform/base/WinTypes.h"

class CImageExportOptions : public CMsXmlElement {
 public:
  // No format's options come near this; a larger Size in a file is refused.
  static constexpr int kMaxBytes = 64 * 1024;

  CImageExportOptions();
  CImageExportOptions(const CImageExportOptions& other);
  CImageExportOptions& operator=(const CImageExportOptions& other);

  void SetData(const BYTE* data, int size);
  const BYTE* GetData() const { return m_block.empty() ? nullptr : m_block.data(); }
  int GetSize() const { return static_cast<int>(m_block.size()); }
  bool operator==(const CImageExportOptions& other) const { return m_block == other.m_block; }

  void WriteAttributes() override;
  void ReadAttributes() override;

 private:
  std::vector<BYTE> m_block;
};
