#include "export/profiles/CImageExportOptions.h"

#include "foundation/xml/CMsXmlException.h"

CImageExportOptions::CImageExportOptions() : CMsXmlElement("ExporterOptions") {}

CImageExportOptions::CImageExportOptions(const CImageExportOptions& other)
    : CMsXmlElement("ExporterOptions"), m_block(other.m_block) {}

CImageExportOptions& CImageExportOptions::operator=(const CImageExportOptions& other) {
  m_block = other.m_block;
  return *this;
}

void CImageExportOptions::SetData(const BYTE* data, int size) {
  if (!data || size <= 0 || size > kMaxBytes) {
    m_block.clear();
    return;
  }
  m_block.assign(data, data + size);
}

void CImageExportOptions::WriteAttributes() {
  AddIntAttribute("Size", GetSize());
  if (!m_block.empty()) AddBinaryAttribute("Options", m_block.data(), GetSize());
}

void CImageExportOptions::ReadAttributes() {
  m_block.clear();
  if (!HasAttribute("Size")) return;
  int size = 0;
  GetIntAttribute("Size", size);
  if (size > kMaxBytes) throw CMsXmlException("exporter options beyond their bound");
  if (size <= 0 || !HasAttribute("Options")) return;
  std::vector<BYTE> buffer(static_cast<size_t>(size));
  int length = 0;
  // A block that decodes to another length than Size is no block.
  if (GetBinaryAttribute("Options", buffer.data(), size, length) && length == size) m_block = std::move(buffer);
}
