#pragma once
// Asks where a scanned page goes: its name, its folder and its format, and
// whether later pages are named and saved so without asking.

#include <string>
#include <vector>

#include "ui/dialogs/CTessoDlg.h"

class CTwainSettingsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1066;
  enum : int { kName = 1992, kFolder = 1994, kBrowse = 1836, kFormat = 4755, kAutomatic = 1993 };

  // `formats`: the format names; `extensions` their extensions (".jpg").
  CTwainSettingsDlg(std::string folder, std::vector<std::string> formats, std::vector<std::string> extensions,
                    std::string lastFormat, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  const std::string& GetPath() const { return m_path; }
  const std::string& GetFolder() const { return m_folder; }
  int GetFormat() const { return m_format; }
  bool IsAutomatic() const { return m_automatic; }

 private:
  void MakeFreshName();

  std::string m_folder;
  std::vector<std::string> m_formats, m_extensions;
  std::string m_lastFormat;
  int m_format = 0;
  bool m_automatic = false;
  std::string m_path;
};
