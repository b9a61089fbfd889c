#pragma once
// The part of every skinned dialog that turns a dialog ini file into a
// working dialog: it reads the [dialog] section, opens the template files,
// applies the dialog's skin template, reads the control sections (those of
// the shared general controls file first) into entries, makes or takes over
// a control for each, loads the ALIGNMENT rules into the layout manager,
// and can capture the live layout and write it back.
//
// It also keeps the registry of symbolic control names through which the
// application and the ALIGNMENT rules find controls. Names compare byte by
// byte everywhere. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "skin/core/dialogs/CRV_BeautyDialogDesignerListenerAccu.h"
#include "skin/core/dialogs/tagsRVBDDControlEntry.h"

class CRVControlTemplateCacheEntry;
class CRVIniFileReader;
class CRVLayoutManager;
class CWnd;

class CRV_BeautyDialogDesigner : public CRV_BeautyDialogDesignerListenerAccu {
 public:
  static constexpr size_t kMaxDialogValue = 259;
  static constexpr size_t kMaxControlValue = 2047;
  static constexpr int kSectionNameBytes = 5120;

  CRV_BeautyDialogDesigner();
  ~CRV_BeautyDialogDesigner() override;
  CRV_BeautyDialogDesigner(const CRV_BeautyDialogDesigner&) = delete;
  CRV_BeautyDialogDesigner& operator=(const CRV_BeautyDialogDesigner&) = delete;

  // Registry. An id of -1 and a name already present are refused.
  virtual bool RegisterControl(const char* name, int id, CWnd* control, CWnd* window);
  virtual bool UnregisterControl(const char* name, int id);
  virtual int GetControlId(const char* name) const;
  // Null when no record has the id.
  virtual const char* GetControlName(int id) const;
  // The registered object, else the permanent object of the dialog item
  // of the registered id.
  virtual CWnd* GetControl(const char* name) const;
  virtual std::string GetControlEntryText(CWnd* control) const;
  virtual CWnd* GetControlWindow(const char* name) const;
  // Deletes the layout manager and lets go of the dialog control template
  // file; true when this designer still held it.
  virtual bool ReleaseDesign();
  virtual bool CreateControlObject(int index);
  virtual bool CreateControl(int index);
  virtual bool DestroyControlObject(int index, bool unsubclass);
  // The first id from 101 for which the window has no item, 0xE000 when
  // all are taken, 0 without a window.
  virtual int GetFreeControlId(CWnd* window, const char* name) const;
  virtual bool ReadDialogSection(CRVIniFileReader* reader);
  // Writes the design to the file it was read from, keeping the old file
  // under a time-stamped backup name. False (old file untouched) when the
  // file cannot be written.
  virtual bool WriteDesign(std::string* path, std::string* backupPath);

  // Skin folder + ini path; false for an empty path, a dialog that is not
  // skinned, or a file that cannot be read.
  bool LoadDesign(const char* skinFolder, const char* iniPath, CWnd* dialog);
  void ReadControlSections(CRVIniFileReader* reader, bool fromGeneralFile);
  bool ApplyDialogTemplate();
  bool ReadAlignment();
  void ReadAlignmentSections(CRVIniFileReader* reader);
  void CreateAllControlObjects();
  void CreateAllControls();
  void ReleaseAllControls(bool unsubclass);
  CRVControlTemplateCacheEntry* FindTemplateFile(const char* templateName) const;

  // Takes the live positions into the entries; windows of registered names
  // that have no entry are adopted. The number of entries; 0 without a skinned dialog.
  int CaptureDesign();
  bool AdoptWindowAsEntry(CWnd* window, tagsRVBDDControlEntry* entry);

  bool GetControlEntry(int index, tagsRVBDDControlEntry* entry) const;
  int GetControlEntryCount() const { return static_cast<int>(m_entries.size()); }
  bool GetDialogInfo(tagsRVBDDDialogInfo* info) const;
  bool TemplateExists(const char* templateName) const;
  bool CheckName(const char* name, bool mustExist) const;
  void ReloadTemplateFiles();
  CRVLayoutManager* GetLayoutManager() const { return m_layout.get(); }
  bool IsDesignLoaded() const { return m_loaded; }
  DWORD GetDesignerFlags() const { return m_flags; }
  const std::vector<std::string>& GetAlignmentLines() const { return m_alignmentLines; }

  // What the design mode edits in place. Null for an index out of range.
  tagsRVBDDControlEntry* GetEntry(int index);
  // The new entry's index.
  int AppendControlEntry(const tagsRVBDDControlEntry& entry);
  tagsRVBDDDialogInfo& GetDialogData() { return m_info; }
  CRVControlTemplateCacheEntry* GetControlTemplates() const { return m_controlTemplates; }
  CRVControlTemplateCacheEntry* GetDialogControlTemplates() const { return m_dialogControlTemplates; }
  // Loads a template file of the skin folder as the general or the dialog
  // set; false (nothing changed) when a set is loaded already or the file
  // cannot be read.
  bool LoadControlTemplates(const char* file);
  bool LoadDialogControlTemplates(const char* file);
  const std::string& GetSkinFolder() const { return m_folder; }
  const std::string& GetIniPath() const { return m_iniPath; }
  CWnd* GetDesignedWindow() const { return m_dialog; }

 private:
  CRV_Sender Sender();
  CRVIniFileReader* OpenGeneralControls() const;
  CWnd* ParentOf(const tagsRVBDDControlEntry& entry) const;
  bool CreateKnownControl(tagsRVBDDControlEntry& entry);
  bool CreateUnknownControl(tagsRVBDDControlEntry& entry);
  void CollectAlignmentLines(CRVIniFileReader* reader);
  void LetGoOfDialogTemplates();
  void PutAtBottom(HWND window) const;

  std::vector<tagsRVBDDRegistration> m_registry;
  std::vector<tagsRVBDDControlEntry> m_entries;
  CRVControlTemplateCacheEntry* m_controlTemplates = nullptr;
  CRVControlTemplateCacheEntry* m_dialogControlTemplates = nullptr;  // one use of the shared file held
  std::string m_folder;
  std::string m_iniPath;
  std::unique_ptr<CRVLayoutManager> m_layout;
  CWnd* m_dialog = nullptr;
  bool m_loaded = false;
  DWORD m_flags = 0;
  tagsRVBDDDialogInfo m_info;
  std::vector<std::string> m_alignmentLines;
};
