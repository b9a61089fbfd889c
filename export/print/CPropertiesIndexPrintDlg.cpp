#include "export/print/CPropertiesIndexPrintDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CPropertiesIndexPrintDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("IndexPrint", 160, 110);
  using D = CPropertiesIndexPrintDlg;
  const DWORD check = WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP;
  d.items = {
      TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 7, 146, 72, D::kGroup, "Print..."),
      TemplateItem("Button", check, 15, 20, 130, 10, D::kFileName, "Filename"),
      TemplateItem("Button", check, 15, 34, 130, 10, D::kDirectory, "Folder name"),
      TemplateItem("Button", check, 15, 48, 130, 10, D::kSize, "File size"),
      TemplateItem("Button", check, 15, 62, 130, 10, D::kDate, "Date of creation"),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 44, 88, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 103, 88, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CPropertiesIndexPrintDlg::kTemplateId, d.Build());
}

}  // namespace

CPropertiesIndexPrintDlg::CPropertiesIndexPrintDlg(TPhotoPrintOptions* options, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_options(options),
      m_fileName(options && options->captionFileName == 1),
      m_directory(options && options->captionDirectory == 1),
      m_size(options && options->captionFileSize == 1),
      m_date(options && options->captionDate == 1) {
  EnsureTemplate();
}

void CPropertiesIndexPrintDlg::RegisterControls() {
  RegisterControl("IDC_CHECK_PROPERTY_FILENAME", kFileName, nullptr, this);
  RegisterControl("IDC_CHECK_PROPERTY_DIRECTORY", kDirectory, nullptr, this);
  RegisterControl("IDC_CHECK_PROPERTY_SIZE", kSize, nullptr, this);
  RegisterControl("IDC_CHECK_PROPERTY_DATE_CREATION", kDate, nullptr, this);
  RegisterControl("IDC_GRP_INDEX_PRINT", kGroup, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

void CPropertiesIndexPrintDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kFileName, m_fileName);
  DDX_Check(dx, kDirectory, m_directory);
  DDX_Check(dx, kSize, m_size);
  DDX_Check(dx, kDate, m_date);
}

void CPropertiesIndexPrintDlg::OnOK() {
  UpdateData(TRUE);
  if (m_options) {
    m_options->captionFileName = m_fileName ? 1 : 0;
    m_options->captionDirectory = m_directory ? 1 : 0;
    m_options->captionFileSize = m_size ? 1 : 0;
    m_options->captionDate = m_date ? 1 : 0;
  }
  CTessoDlg::OnOK();
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_export_print_CPropertiesIndexPrintDlg();
void DialogTemplateBuilder_export_print_CPropertiesIndexPrintDlg() { EnsureTemplate(); }
