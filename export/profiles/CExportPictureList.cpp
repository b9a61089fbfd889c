#include "export/profiles/CExportPictureList.h"

#include <cstdint>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CMsXmlManager.h"
#include "platform/files/FileApi.h"

namespace {

struct SystemProfile {
  int id;
  const char* name;
  const char* description;
  int width, height;
  int ratio;
  int optionSize;
  int quality;
  bool comment;
};

// The JPEG exporter's format is the first; its options are the quality.
constexpr int kJpegFormat = 0;

constexpr SystemProfile kSystemProfiles[] = {
    {1, "Best quality", "The photos keep their size and are saved as JPEG files of the highest quality.", 0, 0, 0, 0, 95,
     false},
    {2, "Internet", "The photos are reduced to 1024 x 768 pixels for web pages.", 1024, 768, 2, 1, 80, false},
    {3, "Mobile phone", "Small pictures of 320 x 240 pixels for the display of a mobile phone.", 320, 240, 2, 0, 75,
     false},
    {4, "Large", "Large pictures of 1600 x 1200 pixels for presentations and prints.", 1600, 1200, 2, 1, 90, false},
    {11, "Thumbnails", "Tiny previews of 160 x 120 pixels.", 160, 120, 2, 0, 75, false},
    {12, "E-mail", "Pictures of 800 x 600 pixels that are small enough to be sent by e-mail.", 800, 600, 2, 1, 75, true},
    {13, "Screen", "The pictures fill the current screen.", -1, -1, 0, 0, 85, false},
    {14, "CD", "The photos keep their size, saved as JPEG files for a CD.", 0, 0, 0, 0, 90, false},
    {15, "TV", "Pictures of 1440 x 1152 pixels for a TV set.", 1440, 1152, 0, 0, 85, false},
};

void FillSystemProfile(CExportPictureListItem& item, const SystemProfile& profile) {
  item.id = profile.id;
  item.displayName = profile.name;
  item.description = profile.description;
  item.system = true;
  item.changeFormat = true;
  item.enableChangeFormat = true;
  item.changeSize = profile.width != 0;
  item.SetStoredSize(profile.width, profile.height);
  item.ratio = profile.ratio;
  item.optionSize = profile.optionSize;
  item.optionEffects = CExportPictureListItem::kLockEffects;
  item.commentInPicture = profile.comment;
  item.format = kJpegFormat;
  const uint32_t quality = static_cast<uint32_t>(profile.quality);
  const BYTE bytes[4] = {static_cast<BYTE>(quality), static_cast<BYTE>(quality >> 8), static_cast<BYTE>(quality >> 16),
                         static_cast<BYTE>(quality >> 24)};
  CImageExportOptions options;
  options.SetData(bytes, 4);
  item.SetOptions(options);
}

bool Exists(const CString& path) { return GetFileAttributes(path.GetString()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CExportPictureList::CExportPictureList() : CMsXmlElement("Profiles") {}

CString CExportPictureList::GetFilePath(bool create) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return CString();
  RvOSAL::RvPath path;
  configuration->GetDataFilePath(path, kFileName,
                                 create ? CConfigurationManager::kItemFileCopy : CConfigurationManager::kItemNothing);
  return path.GetFullPathString();
}

CExportPictureList::LoadResult CExportPictureList::Load() {
  // Copies the installed file on first use.
  const CString path = GetFilePath(true);
  if (path.IsEmpty() || !Exists(path)) {
    LoadSystemProfiles();
    return LoadResult::kDefaults;
  }
  if (ReadFrom(path)) return LoadResult::kLoaded;
  LoadSystemProfiles();
  return LoadResult::kDefective;
}

bool CExportPictureList::Save() {
  // Makes the data folder when it is missing.
  const CString path = GetFilePath(true);
  return !path.IsEmpty() && WriteTo(path);
}

void CExportPictureList::Deinstall() {
  const CString path = GetFilePath(false);
  if (!path.IsEmpty()) DeleteFile(path.GetString());
}

bool CExportPictureList::ReadFrom(const CString& path) {
  m_items.clear();
  CMsXmlManager reader;
  bool ok = false;
  try {
    ok = reader.ReadFile(path, this);
  } catch (const CMsXmlException&) {
    ok = false;
  }
  if (!ok) m_items.clear();
  return ok;
}

bool CExportPictureList::WriteTo(const CString& path) {
  CMsXmlManager writer;
  return writer.WriteFile(path, this);
}

void CExportPictureList::LoadSystemProfiles() {
  m_items.clear();
  for (const SystemProfile& profile : kSystemProfiles) FillSystemProfile(*Append(), profile);
}

CExportPictureListItem* CExportPictureList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

CExportPictureListItem* CExportPictureList::FindById(int id) const {
  for (const auto& item : m_items)
    if (item->id == id) return item.get();
  return nullptr;
}

CExportPictureListItem* CExportPictureList::Append() {
  m_items.push_back(std::make_unique<CExportPictureListItem>());
  return m_items.back().get();
}

int CExportPictureList::GetUnusedId() const {
  int id = 11;
  for (const auto& item : m_items)
    if (item->id >= id && item->id < 0x7FFFFFFF) id = item->id + 1;
  return id;
}

CExportPictureListItem* CExportPictureList::AppendCopy(const CExportPictureListItem& source) {
  const int id = GetUnusedId();
  CExportPictureListItem* copy = Append();
  *copy = source;
  copy->id = id;
  copy->system = false;
  return copy;
}

bool CExportPictureList::Remove(const CExportPictureListItem* item) {
  for (auto it = m_items.begin(); it != m_items.end(); ++it)
    if (it->get() == item) {
      m_items.erase(it);
      return true;
    }
  return false;
}

void CExportPictureList::WriteAttributes() { AddIntAttribute("Version", kVersion); }

void CExportPictureList::ReadAttributes() {
  // Another version is another file layout: not guessed at.
  int version = 0;
  if (HasAttribute("Version")) GetIntAttribute("Version", version);
  if (version != kVersion) throw CMsXmlException("profile file of another version");
}

IMsXmlElement* CExportPictureList::CreateChild(const CString& tagName) {
  if (tagName.CompareNoCase("Profile") != 0) return nullptr;
  if (GetCount() >= kMaxProfiles) throw CMsXmlException("more profiles than the bound");
  return Append();
}

void CExportPictureList::WriteChildren() {
  for (const auto& item : m_items) WriteChild(item.get());
}
