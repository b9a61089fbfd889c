#pragma once
// The index print's caption choices: file name, folder, file size and
// creation date, shown and written back on OK into the print options.

#include "export/print/IPhotoPrintLayoutInterface.h"
#include "ui/dialogs/CTessoDlg.h"

class CPropertiesIndexPrintDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1409;
  static constexpr int kFileName = 6157, kDirectory = 6158, kSize = 6159, kDate = 6160, kGroup = 6156;

  CPropertiesIndexPrintDlg(TPhotoPrintOptions* options, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\PropertiesIndexPrintDlg.ini"; }
  void RegisterControls() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  TPhotoPrintOptions* m_options;
  int m_fileName, m_directory, m_size, m_date;
};
