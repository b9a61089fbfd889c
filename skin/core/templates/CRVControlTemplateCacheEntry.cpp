#include "skin/core/templates/CRVControlTemplateCacheEntry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "skin/core/templates/TemplateReaders.h"
#include "skin/core/templates/tagsRVBDLGTemplate.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVCBTemplate.h"
#include "skin/core/templates/tagsRVCOLFTemplate.h"
#include "skin/core/templates/tagsRVDTCTemplate.h"
#include "skin/core/templates/tagsRVETemplate.h"
#include "skin/core/templates/tagsRVFTCTemplate.h"
#include "skin/core/templates/tagsRVFTemplate.h"
#include "skin/core/templates/tagsRVKTemplate.h"
#include "skin/core/templates/tagsRVLTemplate.h"
#include "skin/core/templates/tagsRVMTemplate.h"
#include "skin/core/templates/tagsRVPMTemplate.h"
#include "skin/core/templates/tagsRVRETemplate.h"
#include "skin/core/templates/tagsRVSBTemplate.h"
#include "skin/core/templates/tagsRVSPTemplate.h"
#include "skin/core/templates/tagsRVSTemplate.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinImages.h"
#include "skin/render/SkinServices.h"

struct CRVControlTemplateCacheEntry::ClassInfo {
  const char* name;
  std::unique_ptr<tagsRVTemplate> (*create)();
  bool (*read)(CRVIniFileReader*, const char*, tagsRVTemplate*, CRVControlTemplateCacheEntry*);
};

namespace {

template <class Record>
std::unique_ptr<tagsRVTemplate> Create() {
  return std::make_unique<Record>();
}

template <class Record, bool (*Read)(CRVIniFileReader*, const char*, Record*, CRVControlTemplateCacheEntry*)>
bool ReadAs(CRVIniFileReader* reader, const char* section, tagsRVTemplate* record,
            CRVControlTemplateCacheEntry* entry) {
  return Read(reader, section, static_cast<Record*>(record), entry);
}

const char* const kStandardKeys[4] = {"dibStandard", "dibPressed", "dibHilite", "dibDisabled"};
constexpr int kNumberedImages = 100;
constexpr int kReReadPasses = 2;

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool IsReadableFile(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CRVControlTemplateCacheEntry::CRVControlTemplateCacheEntry() = default;

CRVControlTemplateCacheEntry::~CRVControlTemplateCacheEntry() {
  if (m_reader) LockCachedIniReader(m_reader, false);
  for (auto& [name, image] : m_dibs)
    if (image.dib && g_pRVDIBList) g_pRVDIBList->Release(image.dib);
  m_dibs.clear();
}

const CRVControlTemplateCacheEntry::ClassInfo* CRVControlTemplateCacheEntry::FindClass(const std::string& name) {
  static const ClassInfo kClasses[] = {
      {"CRV_UniButton", Create<tagsRVBTemplate>, ReadAs<tagsRVBTemplate, ReadButtonTemplate>},
      {"CRV_Static", Create<tagsRVSTemplate>, ReadAs<tagsRVSTemplate, ReadStaticTemplate>},
      {"CRV_ColorFrame", Create<tagsRVCOLFTemplate>, ReadAs<tagsRVCOLFTemplate, ReadColorFrameTemplate>},
      {"CRV_Edit", Create<tagsRVETemplate>, ReadAs<tagsRVETemplate, ReadEditTemplate>},
      {"CRV_Fader", Create<tagsRVFTemplate>, ReadAs<tagsRVFTemplate, ReadFaderTemplate>},
      {"CRV_ComboBox", Create<tagsRVCBTemplate>, ReadAs<tagsRVCBTemplate, ReadComboBoxTemplate>},
      {"CRV_ListBox", Create<tagsRVLTemplate>, ReadAs<tagsRVLTemplate, ReadListBoxTemplate>},
      {"CRV_PeakMeterCtrl", Create<tagsRVPMTemplate>, ReadAs<tagsRVPMTemplate, ReadPeakMeterTemplate>},
      {"CRV_ScrollBar", Create<tagsRVSBTemplate>, ReadAs<tagsRVSBTemplate, ReadScrollBarTemplate>},
      {"CRV_SpinButtonCtrl", Create<tagsRVSPTemplate>, ReadAs<tagsRVSPTemplate, ReadSpinButtonTemplate>},
      {"CRV_RichEditCtrlEx", Create<tagsRVRETemplate>, ReadAs<tagsRVRETemplate, ReadRichEditTemplate>},
      {"CRV_DateTimeCtrl", Create<tagsRVDTCTemplate>, ReadAs<tagsRVDTCTemplate, ReadDateTimeTemplate>},
      {"CRV_FarbTafelCtrl", Create<tagsRVFTCTemplate>, ReadAs<tagsRVFTCTemplate, ReadColorTableTemplate>},
      {"CRV_Knob", Create<tagsRVKTemplate>, ReadAs<tagsRVKTemplate, ReadKnobTemplate>},
      {"CRV_Menu", Create<tagsRVMTemplate>, ReadAs<tagsRVMTemplate, ReadMenuTemplate>},
      {"CRV_BeautyDialog", Create<tagsRVBDLGTemplate>, ReadAs<tagsRVBDLGTemplate, ReadDialogTemplate>},
  };
  for (const ClassInfo& info : kClasses)
    if (_stricmp(info.name, name.c_str()) == 0) return &info;
  return nullptr;
}

std::string CRVControlTemplateCacheEntry::ResolvePath(const std::string& value) const {
  return HasDriveLetter(value) ? value : ComposeSkinPath(m_folder.c_str(), value.c_str(), nullptr);
}

bool CRVControlTemplateCacheEntry::Load(const char* folder, const char* file) {
  m_folder = folder ? folder : "";
  m_file = file ? file : "";
  const std::string path = ComposeSkinPath(m_folder.c_str(), m_file.c_str(), nullptr);
  m_reader = GetCachedIniReader(path.c_str(), false);
  if (!m_reader) return false;
  LockCachedIniReader(m_reader, true);

  for (int i = 0; i < 4; ++i) {
    std::string value;
    if (m_reader->GetValue("general", kStandardKeys[i], value) && !value.empty())
      m_standardPaths[i] = ResolvePath(value);
  }
  if (g_pRVDIBList) ReadDIBTable();
  if (!StandardImagesExist()) return false;

  for (const std::string& section : m_reader->SectionNamesInFileOrder()) {
    if (_stricmp(section.c_str(), "general") == 0) continue;
    std::string className;
    if (!m_reader->GetValue(section.c_str(), "controlClass", className) || className.empty()) continue;
    if (className.size() > 511) className.resize(511);
    CreateTemplate(section, className);
  }

  // The flag keeps what creation gave it, so the second pass repeats the
  // first: a base two forward steps away is complete after both.
  for (int pass = 0; pass < kReReadPasses; ++pass)
    for (tagsRVTemplateEntry& t : m_templates) {
      if (t.resolved || !t.record) continue;
      if (const ClassInfo* info = FindClass(t.className)) info->read(m_reader, t.name.c_str(), t.record, this);
    }
  return true;
}

void CRVControlTemplateCacheEntry::ReadDIBTable() {
  auto add = [&](const std::string& key) {
    std::string value;
    if (m_reader->GetValue("general", key.c_str(), value) && !value.empty())
      m_dibs[key] = tagsRVTemplateDIB{ResolvePath(value), nullptr};
  };
  for (const char* key : kStandardKeys) add(key);
  for (int i = 0; i < kNumberedImages; ++i) add("dib" + std::to_string(i));
}

bool CRVControlTemplateCacheEntry::StandardImagesExist() const {
  for (const std::string& path : m_standardPaths)
    if (!path.empty() && !IsReadableFile(path)) return false;
  return true;
}

void CRVControlTemplateCacheEntry::CreateTemplate(const std::string& section, const std::string& className) {
  tagsRVTemplateEntry t;
  t.name = section;
  if (const ClassInfo* info = FindClass(className)) {
    m_records.push_back(info->create());
    t.record = m_records.back().get();
    t.className = info->name;
    t.resolved = info->read(m_reader, section.c_str(), t.record, this);
  } else {
    t.className = _stricmp(className.c_str(), "unknown") == 0 ? "unknown" : className;
    t.resolved = true;
  }
  // Kept sorted by name as it grows (a repeated name after the earlier
  // ones), so the readers can look templates up while the file loads.
  const auto at = std::upper_bound(m_templates.begin(), m_templates.end(), t.name,
                                   [](const std::string& n, const tagsRVTemplateEntry& e) { return n < e.name; });
  m_templates.insert(at, std::move(t));
}

int CRVControlTemplateCacheEntry::FindTemplate(const char* name) const {
  if (!name) return -1;
  const auto found = std::lower_bound(
      m_templates.begin(), m_templates.end(), name,
      [](const tagsRVTemplateEntry& t, const char* n) { return std::strcmp(t.name.c_str(), n) < 0; });
  if (found == m_templates.end() || found->name != name) return -1;
  return static_cast<int>(found - m_templates.begin());
}

tagsRVTemplateEntry CRVControlTemplateCacheEntry::GetTemplate(int index) const {
  if (index < 0 || index >= GetTemplateCount()) return tagsRVTemplateEntry{};
  return m_templates[static_cast<size_t>(index)];
}

CRV_DIB* CRVControlTemplateCacheEntry::GetDIB(const char* name) {
  if (!name || !g_pRVDIBList) return nullptr;
  const auto found = m_dibs.find(name);
  if (found == m_dibs.end()) return nullptr;
  if (!found->second.dib) found->second.dib = g_pRVDIBList->Load(found->second.path.c_str(), 0);
  return found->second.dib;
}

CRV_DIB* CRVControlTemplateCacheEntry::GetDIBByKey(const char* section, const char* key, const char* defaultName) {
  std::string value;
  if (m_reader && section && key && m_reader->GetValue(section, key, value) && !value.empty())
    return GetDIB(value.c_str());
  return GetDIB(defaultName);
}
