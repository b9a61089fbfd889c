#include "export/devices/CSpecialPortableList.h"

#include <cstring>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/paths/RvPath.h"

CSpecialPortableList::CSpecialPortableList(IDriveFacts& drives, std::string path)
    : m_drives(drives), m_path(std::move(path)) {
  if (m_path.empty()) {
    if (CConfigurationManager* configuration = GetConfigurationManager()) {
      RvOSAL::RvPath file;
      configuration->GetDataFilePath(file, kFileName, CConfigurationManager::kItemFileCopy);
      m_path = file.GetFullPathString().GetString();
    }
  }
  Load();
}

void CSpecialPortableList::Reload() {
  m_definitions.clear();
  m_current = -1;
  Load();
}

void CSpecialPortableList::Load() {
  m_inside = false;
  if (m_path.empty()) return;
  CXmlFileParser parser;
  parser.ParseFile(m_path.c_str(), this);
}

bool CSpecialPortableList::IsPortable(int drive) {
  m_current = -1;
  for (size_t i = 0; i < m_definitions.size(); ++i) {
    if (m_definitions[i]->IsPortable(drive)) {
      m_current = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

void CSpecialPortableList::GetInitialState(std::string& folder, std::string& name, int drive) {
  if (m_current >= 0 && m_current < GetCount())
    m_definitions[static_cast<size_t>(m_current)]->GetInitialState(folder, name, drive);
}

IXmlReader* CSpecialPortableList::OnStartElement(const char* name, const char** attributes) {
  if (!m_inside) {
    if (std::strcmp(name, "PortableDeviceList") != 0) return nullptr;
    m_inside = true;
    return this;
  }
  std::unique_ptr<CHdAsPortable> definition;
  if (std::strcmp(name, "PortableByDrive") == 0)
    definition = std::make_unique<CPortableByDrive>(m_drives);
  else if (std::strcmp(name, "PortableByName") == 0)
    definition = std::make_unique<CPortableByName>(m_drives);
  else if (std::strcmp(name, "PortableByFiles") == 0)
    definition = std::make_unique<CPortableByFiles>(m_drives);
  else
    return nullptr;
  definition->ReadAttributes(attributes);
  m_definitions.push_back(std::move(definition));
  return m_definitions.back().get();
}

int CSpecialPortableList::OnEndElement(const char* name) {
  if (m_inside && std::strcmp(name, "PortableDeviceList") == 0) m_inside = false;
  return 0;
}
