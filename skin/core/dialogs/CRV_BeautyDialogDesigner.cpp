#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/SkinValueParsing.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/dialogs/DesignerControlClasses.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "skin/core/layout/ReadAlignmentSections.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/core/templates/tagsRVBDLGTemplate.h"
#include "skin/core/templates/tagsRVTemplateEntry.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/SkinServices.h"

namespace {

constexpr const char* kDialogSection = "dialog";
constexpr const char* kUnknown = "unknown";
constexpr int kAlignmentSectionNameBytes = 4096;
constexpr int kLastCollectedAlignment = 9;
constexpr size_t kMaxCloseButtonTemplate = 255;

// A value of at most `limit` characters; false (out unchanged) when the key is missing.
bool ReadValue(CRVIniFileReader* reader, const char* section, const char* key, size_t limit, std::string& out) {
  std::string value;
  if (!reader->GetValue(section, key, value)) return false;
  if (value.size() > limit) value.resize(limit);
  out = value;
  return true;
}

// The section names in the reader's order, as far as `bytes` of them hold.
std::vector<std::string> SectionNames(CRVIniFileReader* reader, int bytes) {
  std::vector<char> buffer(static_cast<size_t>(bytes) + 2, '\0');
  const int length = reader->GetSectionNames(buffer.data(), bytes);
  std::vector<std::string> names;
  for (int i = 0; i < length && i < bytes && buffer[static_cast<size_t>(i)];) {
    names.emplace_back(&buffer[static_cast<size_t>(i)]);
    i += static_cast<int>(names.back().size()) + 1;
  }
  return names;
}

bool IsAlignmentSection(const std::string& name) {
  return name.compare(0, 9, "ALIGNMENT") == 0 && std::atoi(name.c_str() + 9) != 0;
}

RECT ParseRectValue(const std::string& text) {
  int v[4] = {0, 0, 0, 0};
  ParseRect(text.c_str(), v);
  return RECT{v[0], v[1], v[2], v[3]};
}

DWORD ParseFlagsValue(const std::string& text, DWORD defaultValue) {
  return static_cast<DWORD>(ParseFlags(g_pRVStringAndIntTable, text.c_str(), static_cast<int>(defaultValue)));
}

// The window rectangle of a child in its parent's client coordinates.
RECT RectInParent(CWnd* window) {
  RECT r{0, 0, 0, 0};
  window->GetWindowRect(&r);
  if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&r);
  return r;
}

// Replaces every style bit of the window.
void ReplaceStyle(CWnd* window, DWORD style) { window->ModifyStyle(window->GetStyle(), style); }
void ReplaceExStyle(CWnd* window, DWORD exStyle) { window->ModifyStyleEx(window->GetExStyle(), exStyle); }

}  // namespace

CRV_BeautyDialogDesigner::CRV_BeautyDialogDesigner() : m_layout(std::make_unique<CRVLayoutManager>()) {}

CRV_BeautyDialogDesigner::~CRV_BeautyDialogDesigner() {
  ReleaseAllControls(false);
  m_layout.reset();
  LetGoOfDialogTemplates();
}

CRV_Sender CRV_BeautyDialogDesigner::Sender() { return CRV_Sender(this); }

// ---- registry ----------------------------------------------------------------

bool CRV_BeautyDialogDesigner::RegisterControl(const char* name, int id, CWnd* control, CWnd* window) {
  if (!name || id == -1) return false;
  if (std::any_of(m_registry.begin(), m_registry.end(), [&](const tagsRVBDDRegistration& r) { return r.name == name; }))
    return false;
  m_registry.push_back(tagsRVBDDRegistration{name, id, control, window});
  return true;
}

bool CRV_BeautyDialogDesigner::UnregisterControl(const char* name, int id) {
  if (!name) return false;
  const auto found = std::find_if(m_registry.begin(), m_registry.end(),
                                  [&](const tagsRVBDDRegistration& r) { return r.name == name && r.id == id; });
  if (found == m_registry.end()) return false;
  m_registry.erase(found);
  return true;
}

int CRV_BeautyDialogDesigner::GetControlId(const char* name) const {
  if (!name) return -1;
  for (const tagsRVBDDRegistration& r : m_registry)
    if (r.name == name) return r.id;
  return -1;
}

const char* CRV_BeautyDialogDesigner::GetControlName(int id) const {
  for (const tagsRVBDDRegistration& r : m_registry)
    if (r.id == id) return r.name.c_str();
  return nullptr;
}

CWnd* CRV_BeautyDialogDesigner::GetControl(const char* name) const {
  if (!name) return nullptr;
  for (const tagsRVBDDRegistration& r : m_registry)
    if (r.name == name) {
      if (r.control) return r.control;
      break;
    }
  const int id = GetControlId(name);
  if (id <= 0 || !m_dialog || !m_dialog->GetSafeHwnd()) return nullptr;
  CWnd* item = m_dialog->GetDlgItem(id);
  return item ? CWnd::FromHandlePermanent(item->GetSafeHwnd()) : nullptr;
}

std::string CRV_BeautyDialogDesigner::GetControlEntryText(CWnd* control) const {
  for (const tagsRVBDDControlEntry& e : m_entries)
    if (control && e.control == control) return e.name;
  return {};
}

CWnd* CRV_BeautyDialogDesigner::GetControlWindow(const char* name) const {
  if (!name) return nullptr;
  for (const tagsRVBDDRegistration& r : m_registry)
    if (r.name == name) return r.window;
  return nullptr;
}

int CRV_BeautyDialogDesigner::GetFreeControlId(CWnd* window, const char*) const {
  if (!window || !window->GetSafeHwnd()) return 0;
  const UINT id = FindFreeDialogItemId(window);
  return id ? static_cast<int>(id) : 0xE000;
}

// ---- loading -----------------------------------------------------------------

bool CRV_BeautyDialogDesigner::LoadDesign(const char* skinFolder, const char* iniPath, CWnd* dialog) {
  m_folder = skinFolder ? skinFolder : "";
  m_iniPath = iniPath ? iniPath : "";
  if (m_iniPath.empty() || !dynamic_cast<CRV_BeautyDialog*>(dialog)) return false;
  CRVIniFileReader* reader = GetCachedIniReader((m_folder + m_iniPath).c_str(), false);
  if (!reader || !reader->IsLoaded()) return false;
  LockCachedIniReader(reader, true);
  m_dialog = dialog;
  m_layout = std::make_unique<CRVLayoutManager>();
  m_layout->SetWindow(dialog);
  m_loaded = true;
  if (!ReadDialogSection(reader)) {
    LockCachedIniReader(reader, false);
    return false;
  }
  CreateAllControlObjects();
  CreateAllControls();
  if (ReadAlignment()) m_layout->Apply();
  OnDesignLoaded(Sender(), reader);
  LockCachedIniReader(reader, false);
  return true;
}

bool CRV_BeautyDialogDesigner::ReadDialogSection(CRVIniFileReader* reader) {
  if (!reader || !reader->IsLoaded()) return false;
  ReleaseAllControls(true);
  tagsRVBDDDialogInfo& d = m_info;
  ReadValue(reader, kDialogSection, "controlTemplateFile", kMaxDialogValue, d.controlTemplateFile);
  ReadValue(reader, kDialogSection, "dialogControlTemplateFile", kMaxDialogValue, d.dialogControlTemplateFile);
  ReadValue(reader, kDialogSection, "name", kMaxDialogValue, d.name);
  ReadValue(reader, kDialogSection, "text", kMaxDialogValue, d.text);
  ReadValue(reader, kDialogSection, "template", kMaxDialogValue, d.templateName);
  std::string position;
  if (ReadValue(reader, kDialogSection, "position", kMaxDialogValue, position)) d.position = ParseRectValue(position);
  ReadValue(reader, kDialogSection, "generalControlsFile", kMaxDialogValue, d.generalControlsFile);
  if (ReadValue(reader, kDialogSection, "dialogIniFlags", kMaxDialogValue, d.dialogIniFlags) && g_pRVStringAndIntTable)
    m_flags = ParseFlagsValue(d.dialogIniFlags, m_flags);
  OnDialogSectionRead(Sender(), d.name, reader);

  m_controlTemplates = nullptr;
  if (!d.controlTemplateFile.empty()) {
    m_controlTemplates = GetControlTemplateFile(m_folder.c_str(), d.controlTemplateFile.c_str());
    if (!m_controlTemplates) return false;
  }
  LetGoOfDialogTemplates();
  if (!d.dialogControlTemplateFile.empty()) {
    m_dialogControlTemplates = UseControlTemplateFile(m_folder.c_str(), d.dialogControlTemplateFile.c_str());
    if (!m_dialogControlTemplates) return false;
  }
  OnTemplateFilesOpened(Sender(), reader, m_controlTemplates, m_dialogControlTemplates);
  if (m_controlTemplates) ApplyDialogTemplate();
  if (CRVIniFileReader* general = OpenGeneralControls()) {
    LockCachedIniReader(general, true);
    ReadControlSections(general, true);
    LockCachedIniReader(general, false);
  }
  ReadControlSections(reader, false);
  return true;
}

CRVIniFileReader* CRV_BeautyDialogDesigner::OpenGeneralControls() const {
  if (m_info.generalControlsFile.empty()) return nullptr;
  CRVIniFileReader* general = GetCachedIniReader((m_folder + m_info.generalControlsFile).c_str(), false);
  return general && general->IsLoaded() ? general : nullptr;
}

void CRV_BeautyDialogDesigner::LetGoOfDialogTemplates() {
  if (m_dialogControlTemplates) EndControlTemplateFileUse(m_dialogControlTemplates);
  m_dialogControlTemplates = nullptr;
}

bool CRV_BeautyDialogDesigner::ApplyDialogTemplate() {
  auto* dialog = dynamic_cast<CRV_BeautyDialog*>(m_dialog);
  if (!dialog) return true;
  CRVControlTemplateCacheEntry* file = m_controlTemplates;
  int index = file ? file->FindTemplate(m_info.templateName.c_str()) : -1;
  if (index < 0) {
    file = m_dialogControlTemplates;
    index = file ? file->FindTemplate(m_info.templateName.c_str()) : -1;
  }
  if (index < 0) return false;
  const tagsRVTemplateEntry templ = file->GetTemplate(index);
  const auto* record = dynamic_cast<const tagsRVBDLGTemplate*>(templ.record);
  if (!record || _stricmp(templ.className.c_str(), "CRV_BeautyDialog") != 0) return false;
  const tagsRVBDLGTemplate settings(*record);
  dialog->ApplySettings(&settings);
  if (!m_info.text.empty()) dialog->SetWindowText(m_info.text.c_str());
  if (settings.flags & RVBDLG_FLG_CLOSE_BUTTON) {
    std::string buttonTemplate;
    if (file->GetReader() &&
        ReadValue(file->GetReader(), templ.name.c_str(), "closeButtonTemplate", kMaxCloseButtonTemplate, buttonTemplate)) {
      const int button = file->FindTemplate(buttonTemplate.c_str());
      if (button >= 0) dialog->ApplyCloseButtonTemplate(file->GetTemplate(button).record);
    }
    const int offsets[2] = {3, 4};
    dialog->SetTitleButtonOffsets(offsets);
  }
  if (!::IsRectEmpty(&m_info.position)) {
    RECT r = m_info.position;
    if (m_flags & RVBDD_FLAG_USE_DIALOG_CLIENT_POSITION) AdjustRectForWindow(dialog, &r);
    dialog->SetVisibleWindowPos(0, 0, r.right - r.left, r.bottom - r.top,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return true;
}

void CRV_BeautyDialogDesigner::ReadControlSections(CRVIniFileReader* reader, bool fromGeneralFile) {
  if (!reader) return;
  for (const std::string& name : SectionNames(reader, kSectionNameBytes)) {
    if (_stricmp(name.c_str(), kDialogSection) == 0 || IsAlignmentSection(name)) continue;
    const char* s = name.c_str();
    tagsRVBDDControlEntry e;
    e.name = name;
    e.valid = true;
    std::string value;
    if (ReadValue(reader, s, "create", kMaxControlValue, value) && (value == "create" || value == "subclass"))
      e.create = value == "create";
    else
      e.valid = false;
    if (!ReadValue(reader, s, "type", kMaxControlValue, e.type)) e.valid = false;
    if (ReadValue(reader, s, "position", kMaxControlValue, value))
      e.position = ParseRectValue(value);
    else if (e.create)
      e.valid = false;
    if (!ReadValue(reader, s, "template", kMaxControlValue, e.templateName)) e.valid = false;
    if (ReadValue(reader, s, "style", kMaxControlValue, value) && !value.empty())
      e.style = ParseFlagsValue(value, 0);
    else if (e.create)
      e.valid = false;
    if (ReadValue(reader, s, "styleEx", kMaxControlValue, value)) e.exStyle = ParseFlagsValue(value, 0);
    ReadValue(reader, s, "text", kMaxControlValue, e.text);
    e.fromGeneralFile = fromGeneralFile;
    if (!OnAcceptControlType(Sender(), e.type)) continue;
    m_entries.push_back(e);
    OnControlEntryAdded(Sender(), m_entries.back(), reader);
  }
}

bool CRV_BeautyDialogDesigner::ReadAlignment() {
  if (!m_layout) return false;
  if (CRVIniFileReader* general = OpenGeneralControls()) ReadAlignmentSections(general);
  CRVIniFileReader* reader = GetCachedIniReader((m_folder + m_iniPath).c_str(), false);
  CollectAlignmentLines(reader);
  ReadAlignmentSections(reader);
  return true;
}

void CRV_BeautyDialogDesigner::ReadAlignmentSections(CRVIniFileReader* reader) {
  if (!reader || !m_layout) return;
  ::ReadAlignmentSections(reader, m_layout.get(), m_dialog, g_pRVStringAndIntTable,
                          [this](const std::string& name) { return GetControlId(name.c_str()); });
}

void CRV_BeautyDialogDesigner::CollectAlignmentLines(CRVIniFileReader* reader) {
  m_alignmentLines.clear();
  if (!reader) return;
  const std::vector<std::string> names = SectionNames(reader, kAlignmentSectionNameBytes);
  for (int n = 1; n <= kLastCollectedAlignment; ++n) {
    const std::string section = "ALIGNMENT" + std::to_string(n);
    if (std::find(names.begin(), names.end(), section) == names.end()) continue;
    std::vector<std::string> lines;
    reader->ForEachEntry([&](const std::string& sectionName, const std::string& key, const std::string& value) {
      if (sectionName == section) lines.push_back(key + " = " + value);
    });
    if (lines.empty()) continue;
    m_alignmentLines.push_back("[" + section + "]");
    m_alignmentLines.insert(m_alignmentLines.end(), lines.begin(), lines.end());
  }
}

bool CRV_BeautyDialogDesigner::ReleaseDesign() {
  m_layout.reset();
  const bool held = m_dialogControlTemplates != nullptr;
  const bool inCache = held && EndControlTemplateFileUse(m_dialogControlTemplates);
  m_dialogControlTemplates = nullptr;
  return inCache;
}

// ---- control objects and windows ----------------------------------------------

void CRV_BeautyDialogDesigner::CreateAllControlObjects() {
  for (int i = 0; i < GetControlEntryCount(); ++i) CreateControlObject(i);
}

void CRV_BeautyDialogDesigner::CreateAllControls() {
  for (int i = 0; i < GetControlEntryCount(); ++i) CreateControl(i);
}

void CRV_BeautyDialogDesigner::ReleaseAllControls(bool unsubclass) {
  for (int i = 0; i < GetControlEntryCount(); ++i) DestroyControlObject(i, unsubclass);
  m_entries.clear();
}

CRVControlTemplateCacheEntry* CRV_BeautyDialogDesigner::FindTemplateFile(const char* templateName) const {
  if (m_controlTemplates && m_controlTemplates->FindTemplate(templateName) >= 0) return m_controlTemplates;
  if (m_dialogControlTemplates && m_dialogControlTemplates->FindTemplate(templateName) >= 0)
    return m_dialogControlTemplates;
  return nullptr;
}

CWnd* CRV_BeautyDialogDesigner::ParentOf(const tagsRVBDDControlEntry& entry) const {
  CWnd* parent = GetControlWindow(entry.name.c_str());
  return parent ? parent : m_dialog;
}

bool CRV_BeautyDialogDesigner::CreateControlObject(int index) {
  if (index < 0 || index >= GetControlEntryCount()) return false;
  tagsRVBDDControlEntry& e = m_entries[static_cast<size_t>(index)];
  CWnd* existing = GetControl(e.name.c_str());
  if (e.valid && e.type != kUnknown) {
    e.owned = false;
    const RVDesignerClass* row = FindDesignerClass(e.type, true);
    if (!row) return false;
    if (!existing) {
      existing = row->make();
      e.owned = true;
    }
    e.control = existing;
    return true;
  }
  if (e.valid && e.type == kUnknown && !existing) {
    CWnd* made = nullptr;
    OnCreateUnknownObject(Sender(), e.name, e.position, e.create, &made);
    e.control = made;
    e.owned = true;
    return made != nullptr;
  }
  e.control = existing;
  return false;
}

bool CRV_BeautyDialogDesigner::CreateControl(int index) {
  if (index < 0 || index >= GetControlEntryCount()) return false;
  tagsRVBDDControlEntry& e = m_entries[static_cast<size_t>(index)];
  if (e.type == kUnknown) return CreateUnknownControl(e);
  if (!e.valid) return false;
  return CreateKnownControl(e);
}

void CRV_BeautyDialogDesigner::PutAtBottom(HWND window) const {
  if (!(m_flags & RVBDD_FLAG_USE_INI_Z_ORDER) || !window) return;
  ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool CRV_BeautyDialogDesigner::CreateKnownControl(tagsRVBDDControlEntry& e) {
  CRVControlTemplateCacheEntry* file = FindTemplateFile(e.templateName.c_str());
  if (!file) return false;
  const tagsRVTemplateEntry templ = file->GetTemplate(file->FindTemplate(e.templateName.c_str()));
  const RVDesignerClass* row = FindDesignerClass(e.type, false);
  if (row && row->makeRecord) {
    // A class without a skin template of its own (the point field) makes
    // its record from none; every other row refuses the bare template.
    static const tagsRVTemplate kNoTemplate;
    std::unique_ptr<tagsRVTemplate> record = row->makeRecord(templ.record ? *templ.record : kNoTemplate);
    if (!record) return false;
    RVDesignerRecordFields f = row->fields(*record);
    CWnd* parent = ParentOf(e);
    int id = GetControlId(e.name.c_str());
    if (e.create) {
      *f.options |= row->createBit;
      if (id == -1) id = GetFreeControlId(parent, e.name.c_str());
    } else {
      *f.options |= row->subclassBit;
    }
    if (id == -1) return false;
    if (e.style != 0)
      *f.style = e.style;
    else if (e.create)
      return false;
    if (!::IsRectEmpty(&e.position)) {
      *f.rect = e.position;
      *f.options |= row->moveBit;
    } else if (e.create) {
      return false;
    }
    if (f.text && f.textSize && !e.text.empty()) {
      const size_t n = std::min(e.text.size(), f.textSize - 1);
      std::memcpy(f.text, e.text.data(), n);
      f.text[n] = '\0';
    }
    if (!e.control) return false;
    if (e.control->GetSafeHwnd()) *f.options &= ~row->subclassBit;
    switch (row->event) {
      case RVDesignerEvent::Button: OnBeforeCreateButton(Sender(), record.get(), &id, e.name); break;
      case RVDesignerEvent::Label: OnBeforeCreateLabel(Sender(), record.get(), &id, e.name); break;
      case RVDesignerEvent::Edit: OnBeforeCreateEdit(Sender(), record.get(), &id, e.name); break;
      case RVDesignerEvent::Slider: OnBeforeCreateSlider(Sender(), record.get(), &id, e.name); break;
      case RVDesignerEvent::None: break;
    }
    // A control that failed to come to life is reported as such, not as made.
    if (!row->createFromTemplate(e.control, *record, parent, id) || !e.control->GetSafeHwnd()) {
      e.window = nullptr;
      return false;
    }
    e.position = RectInParent(e.control);
    if (e.create)
      RegisterControl(e.name.c_str(), id, nullptr, nullptr);
    else if (e.style != 0)
      ReplaceStyle(e.control, e.style);
    if (f.text && !e.text.empty()) e.control->SetWindowText(e.text.c_str());
    if (row->appliesExStyle && e.exStyle != 0) ReplaceExStyle(e.control, e.exStyle);
  }
  e.window = e.control ? e.control->GetSafeHwnd() : nullptr;
  PutAtBottom(e.window);
  return true;
}

bool CRV_BeautyDialogDesigner::CreateUnknownControl(tagsRVBDDControlEntry& e) {
  int id = GetControlId(e.name.c_str());
  CWnd* parent = ParentOf(e);
  CWnd* item = id != -1 && parent && parent->GetSafeHwnd() ? parent->GetDlgItem(id) : nullptr;
  if (item) {
    e.window = item->GetSafeHwnd();
    if (!::IsRectEmpty(&e.position))
      item->MoveWindow(e.position.left, e.position.top, e.position.right - e.position.left,
                       e.position.bottom - e.position.top, TRUE);
    if (!e.text.empty()) item->SetWindowText(e.text.c_str());
    if (e.style != 0) ReplaceStyle(item, e.style);
    if (e.exStyle != 0) ReplaceExStyle(item, e.exStyle);
    PutAtBottom(e.window);
  }
  CWnd* window = nullptr;
  OnCreateUnknownWindow(Sender(), e.name, e.templateName, e.position, e.create, &window, &id,
                        FindTemplateFile(e.templateName.c_str()));
  if (e.create)
    RegisterControl(e.name.c_str(), id, window ? CWnd::FromHandlePermanent(window->GetSafeHwnd()) : nullptr,
                    nullptr);
  return true;
}

bool CRV_BeautyDialogDesigner::DestroyControlObject(int index, bool unsubclass) {
  if (index < 0 || index >= GetControlEntryCount()) return false;
  tagsRVBDDControlEntry& e = m_entries[static_cast<size_t>(index)];
  if (e.valid && e.type != kUnknown) {
    if (unsubclass && e.owned && !e.create && e.control && e.control->GetSafeHwnd()) e.control->UnsubclassWindow();
    if (!FindDesignerClass(e.type, true)) return true;
    if (e.owned) delete e.control;
  } else if (e.type == kUnknown) {
    OnDestroyUnknownObject(Sender(), e.name, e.position, e.create);
  } else {
    return true;
  }
  e.control = nullptr;
  e.window = nullptr;
  e.owned = false;
  return true;
}

// ---- queries -------------------------------------------------------------------

bool CRV_BeautyDialogDesigner::GetControlEntry(int index, tagsRVBDDControlEntry* entry) const {
  if (!entry || index < 0 || index >= GetControlEntryCount()) return false;
  *entry = m_entries[static_cast<size_t>(index)];
  return true;
}

bool CRV_BeautyDialogDesigner::GetDialogInfo(tagsRVBDDDialogInfo* info) const {
  if (info) *info = m_info;
  return true;
}

tagsRVBDDControlEntry* CRV_BeautyDialogDesigner::GetEntry(int index) {
  if (index < 0 || index >= GetControlEntryCount()) return nullptr;
  return &m_entries[static_cast<size_t>(index)];
}

int CRV_BeautyDialogDesigner::AppendControlEntry(const tagsRVBDDControlEntry& entry) {
  m_entries.push_back(entry);
  return GetControlEntryCount() - 1;
}

bool CRV_BeautyDialogDesigner::LoadControlTemplates(const char* file) {
  if (m_controlTemplates || !file || !*file) return false;
  m_controlTemplates = GetControlTemplateFile(m_folder.c_str(), file);
  return m_controlTemplates != nullptr;
}

bool CRV_BeautyDialogDesigner::LoadDialogControlTemplates(const char* file) {
  if (m_dialogControlTemplates || !file || !*file) return false;
  m_dialogControlTemplates = UseControlTemplateFile(m_folder.c_str(), file);
  return m_dialogControlTemplates != nullptr;
}

bool CRV_BeautyDialogDesigner::TemplateExists(const char* templateName) const {
  if (!m_controlTemplates || !templateName) return false;
  return FindTemplateFile(templateName) != nullptr;
}

bool CRV_BeautyDialogDesigner::CheckName(const char* name, bool mustExist) const {
  return mustExist ? GetControlId(name) > 0 : GetControlId(name) == -1;
}

void CRV_BeautyDialogDesigner::ReloadTemplateFiles() {
  if (!m_info.controlTemplateFile.empty())
    m_controlTemplates = GetControlTemplateFile(m_folder.c_str(), m_info.controlTemplateFile.c_str());
  if (!m_info.dialogControlTemplateFile.empty()) {
    CRVControlTemplateCacheEntry* again =
        UseControlTemplateFile(m_folder.c_str(), m_info.dialogControlTemplateFile.c_str());
    LetGoOfDialogTemplates();
    m_dialogControlTemplates = again;
  }
}
