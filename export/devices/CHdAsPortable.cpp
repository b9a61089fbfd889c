/*
 * Reads portable definitions from XML elements and tells whether a drive, numbered from 0 for A,
 * fits one and with what folder and name it starts. Attributes come as a null-ended array of
 * alternating names and values. `ReadAttributes` sets up a definition and has to run before its
 * child elements, since the variant by files empties its list there and fills it from the `File`
 * elements. An `InitialState` element goes to a child reader that the definition owns and asks
 * later.
 */
#include "export/devices/CHdAsPortable.h"

#include <cctype>
#include <cstring>

#include "plugins/IRvP_WmDevice/RvPPaths.h"
#include "export/devices/IDriveFacts.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

// Folders count as well as files, since just the presence of attributes is tested.
bool HdAsPortableExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

const char* FindXmlAttribute(const char** attributes, const char* name) {
  if (!attributes) return nullptr;
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2)
    if (_stricmp(attributes[i], name) == 0) return attributes[i + 1];
  return nullptr;
}

std::string PathOnDrive(const std::string& path, IDriveFacts& drives, int drive) {
  return PathOnRoot(path, drives.GetRoot(drive));
}

IXmlReader* CInitialState::OnStartElement(const char* name, const char** attributes) {
  if (std::strcmp(name, "InitialState") != 0) return nullptr;
  m_name.clear();
  m_path.clear();
  if (const char* value = FindXmlAttribute(attributes, "Name")) m_name = value;
  if (const char* value = FindXmlAttribute(attributes, "Path")) m_path = value;
  return this;
}

// A state with neither name nor path has nothing to offer and answers 0.
int CInitialState::OnEndElement(const char*) { return !m_name.empty() || !m_path.empty(); }

void CInitialState::GetInitialState(std::string& folder, std::string& name, IDriveFacts& drives, int drive) const {
  if (!m_path.empty()) {
    // The drive in the stored path is replaced: "D:\Music\" asked for drive 4 is tried as
    // "E:\Music". If that does not exist, `folder` keeps the caller's value.
    const std::string candidate = WithoutTrailingSeparators(PathOnDrive(m_path, drives, drive));
    if (HdAsPortableExists(candidate)) folder = candidate;
  }
  if (!m_name.empty()) name = m_name;
}

void CHdAsPortable::GetInitialState(std::string& folder, std::string& name, int drive) {
  if (m_state) m_state->GetInitialState(folder, name, m_drives, drive);
}

IXmlReader* CHdAsPortable::OnStartElement(const char* name, const char** attributes) {
  if (std::strcmp(name, "InitialState") != 0) return nullptr;
  // A later state of the same definition replaces an earlier one.
  m_state = std::make_unique<CInitialState>();
  return m_state->OnStartElement(name, attributes);
}

int CHdAsPortable::OnEndElement(const char* name) {
  // `m_state` stays set after its element has ended, so the name is checked too; otherwise the end
  // of a later element would be answered by the old state.
  if (m_state && std::strcmp(name, "InitialState") == 0) return m_state->OnEndElement(name);
  return 0;
}

// Drive 4 is compared as 'E'. A letter of 0 means that none was given and fits no drive.
bool CPortableByDrive::IsPortable(int drive) { return m_letter != 0 && m_letter == 'A' + drive; }

void CPortableByDrive::ReadAttributes(const char** attributes) {
  const char* value = FindXmlAttribute(attributes, "Drive");
  // Just the first character counts, so "e:" gives 'E'. The cast keeps characters above 127 from
  // reaching `toupper` as negative numbers, which it does not allow.
  m_letter = value && *value ? static_cast<char>(std::toupper(static_cast<unsigned char>(*value))) : 0;
}

bool CPortableByName::IsPortable(int drive) {
  // Without the empty check a definition lacking a label would match drives that have no label.
  return !m_driveName.empty() && _stricmp(m_driveName.c_str(), m_drives.GetLabel(drive).c_str()) == 0;
}

void CPortableByName::ReadAttributes(const char** attributes) {
  const char* value = FindXmlAttribute(attributes, "DriveName");
  m_driveName = value ? value : "";
}

bool CPortableByFiles::IsPortable(int drive) {
  for (const std::string& file : m_files)
    if (!HdAsPortableExists(PathOnDrive(file, m_drives, drive))) return false;
  return true;
}

void CPortableByFiles::ReadAttributes(const char**) { m_files.clear(); }

IXmlReader* CPortableByFiles::OnStartElement(const char* name, const char** attributes) {
  // Elements other than `File` go to the base, which knows `InitialState`; without this call an
  // initial state would be lost for this variant.
  if (std::strcmp(name, "File") != 0) return CHdAsPortable::OnStartElement(name, attributes);
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2)
    if (_stricmp(attributes[i], "Name") == 0) m_files.emplace_back(attributes[i + 1]);
  return nullptr;
}
