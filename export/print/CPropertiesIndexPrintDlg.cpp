/*
 * Edits the four caption flags of a caller's option block through check boxes. The constructor
 * copies the flags into members, DoDataExchange moves them to and from the controls, and OnOK
 * writes them back. The block is held by pointer, so it must outlive the dialog.
 */
#include "export/print/CPropertiesIndexPrintDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

// Just the value 1 counts as checked, the same test CaptionLines makes. Null options leave all
// four boxes clear.
CPropertiesIndexPrintDlg::CPropertiesIndexPrintDlg(TPhotoPrintOptions* options, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_options(options),
      m_fileName(options && options->captionFileName == 1),
      m_directory(options && options->captionDirectory == 1),
      m_size(options && options->captionFileSize == 1),
      m_date(options && options->captionDate == 1) {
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
  // Pulls the check boxes into the members first; without it the old values would be written back.
  // Cancel does not come through here, so the caller's block keeps its flags.
  UpdateData(TRUE);
  if (m_options) {
    m_options->captionFileName = m_fileName ? 1 : 0;
    m_options->captionDirectory = m_directory ? 1 : 0;
    m_options->captionFileSize = m_size ? 1 : 0;
    m_options->captionDate = m_date ? 1 : 0;
  }
  CTessoDlg::OnOK();
}
