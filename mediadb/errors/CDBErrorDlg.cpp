/*
 * Shows a database error in a modal dialog after writing a report file, and keeps the set of codes
 * the user silenced. ShowReport is the path both uses share: it checks the set, writes the file,
 * runs the dialog and opens the details dialog if that button ended it. ShowReportLater only
 * queues this path; OnInvoke then runs it and OnInvokeDone deletes the object.
 */
#include "mediadb/errors/CDBErrorDlg.h"

#include <set>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/runtime/AppServices.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/RvPath.h"
#include "platform/kernel/Time.h"
#include "mediadb/errors/CDBErrorExtDlg.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"
#include "rvdba/server/RVDBConnection.h"

namespace {

constexpr const char* kDashes = "--------------------------------------";
// A service log larger than this is left out of the report.
constexpr size_t kMaxLogBytes = 4u << 20;

// The codes the user silenced; read and changed on the GUI thread only.
std::set<int32_t>& SilencedCodes() {
  // Created on first use and held in memory only, so a new run starts with no code silenced.
  static std::set<int32_t> codes;
  return codes;
}

// Falls back to the version information when the application object is absent or of another class;
// either name is cut to 127 characters.
CString DBErrorProductName() {
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) return app->GetProductName().Left(127);
  return GetVersionProductName().Left(127);
}

void AppendLog(std::string& report, const CString& folder, const char* file, const char* heading) {
  std::string content;
  // The heading is added only after a successful read, so a log that is absent, unreadable or too
  // large leaves no empty section.
  if (CRVIniFileIO::ReadFile(folder + "KORP\\" + file, content, kMaxLogBytes) != ERROR_SUCCESS) return;
  report += "\r\n";
  report += kDashes;
  report += "\r\n+ ";
  report += heading;
  report += "\r\n";
  report += kDashes;
  report += "\r\n\r\n";
  report += content;
}

}  // namespace

CDBErrorDlg::CDBErrorDlg(uint32_t code, const CString& message, const CString& details)
    : CRVTessoDialog(kTemplateId, nullptr),
      m_message(message),
      m_details(details),
      m_reportPath(ReportFilePath()),
      m_code(code) {
  SetHelpName("DB_Error");
}

// Carries over the code, the texts and the state of the check box, so the details dialog can
// silence the same code and save the same file. m_selfDeleting is not copied and stays false.
CDBErrorDlg::CDBErrorDlg(UINT templateId, const CDBErrorDlg& source)
    : CRVTessoDialog(templateId, nullptr),
      m_dontShowAgain(source.m_dontShowAgain),
      m_message(source.m_message),
      m_details(source.m_details),
      m_reportPath(source.m_reportPath),
      m_code(source.m_code) {}

CDBErrorDlg::~CDBErrorDlg() { CThreadSynchronizer::Detach(); }

void CDBErrorDlg::RegisterControls() {
  RegisterControl("IDC_BTN_SHOW_REPORT", kShowReportId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDC_EDIT", kEditId, nullptr, nullptr);
  RegisterControl("IDC_SAVE", kSaveId, nullptr, nullptr);
  RegisterControl("IDC_CHECK1", kDontShowId, nullptr, nullptr);
  RegisterControl("IDC_INFO_ICON", kIconId, nullptr, nullptr);
  RegisterControl("IDC_INFORMATION", kInformationId, nullptr, nullptr);
}

BOOL CDBErrorDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (HWND icon = ::GetDlgItem(m_hWnd, kIconId))
    ::SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_WARNING)), 0);
  SetWindowText(DBErrorProductName());
  // Without details the second dialog would have nothing to add, so its button is hidden.
  if (m_details.IsEmpty())
    if (HWND button = ::GetDlgItem(m_hWnd, kShowReportId)) ::ShowWindow(button, SW_HIDE);
  return TRUE;
}

void CDBErrorDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Check(dx, kDontShowId, m_dontShowAgain);
  DDX_Text(dx, kInformationId, m_message);
}

void CDBErrorDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The signed cast matches the parameter of IsSilenced: 0x8000000E is stored and looked up as the
  // same negative number.
  if (m_dontShowAgain) SilencedCodes().insert(static_cast<int32_t>(m_code));
  CRVTessoDialog::OnOK();
}

BOOL CDBErrorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kShowReportId && HIWORD(wParam) == BN_CLICKED) {
    // UpdateData stores the check box first, because the details dialog copies m_dontShowAgain
    // from this object. This way out silences nothing by itself; that takes OnOK.
    if (UpdateData(TRUE)) EndDialog(kShowReportId);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

bool CDBErrorDlg::IsSilenced(int32_t code) { return SilencedCodes().count(code) != 0; }

CString CDBErrorDlg::ReportFilePath() {
  RvOSAL::RvPath path;
  if (CConfigurationManager* configuration = GetConfigurationManager())
    configuration->GetCommonFilePath(path, "rvdba_last_error.log", 2);
  return path.GetFullPathString();
}

CString CDBErrorDlg::BuildReport() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString stamp;
  // The month comes before the day, and the year modulo 100 keeps two digits, so 2009 prints as
  // 09.
  stamp.Format("Time: %02u:%02u:%02u - %02u/%02u/%02u\r\n", now.wHour, now.wMinute, now.wSecond, now.wMonth,
               now.wDay, now.wYear % 100);
  std::string report = std::string(kDashes) + "\r\n+ DB-error\r\n" + stamp.GetString();
  report += "Program: " + std::string(DBErrorProductName().GetString()) + "\r\n";
  report += "Version: " + std::string(GetVersionString("ProductVersion").GetString()) + "\r\n";
  report += std::string(kDashes) + "\r\n\r\n";
  report += m_message.GetString();
  report += "\r\n\r\n" + std::string(kDashes) + "\r\n\r\n";
  report += m_details.GetString();
  CString folder;
  if (rvdba::RVDBGetDatabaseLocation(folder) == 0 && !folder.IsEmpty()) {
    // AppendLog puts "KORP\\" directly behind the folder, so the closing backslash has to be
    // there.
    if (folder.Right(1) != "\\") folder += "\\";
    AppendLog(report, folder, "korp_service.log", "KORP_SERVICE.LOG");
    AppendLog(report, folder, "rvdba_service.log", "RVDBA_SERVICE.LOG");
  }
  return CString(report.c_str(), static_cast<int>(report.size()));
}

void CDBErrorDlg::ShowReport() {
  // Checked when the dialog is about to show, not when it is queued: a code silenced while a
  // worker's dialog was waiting suppresses that dialog too.
  if (IsSilenced(static_cast<int32_t>(m_code))) return;
  // A report that cannot be written leaves the dialog as it is.
  if (!m_reportPath.IsEmpty())
    CRVIniFileIO::WriteFileAtomically(m_reportPath, std::string(BuildReport().GetString()), nullptr);
  if (DoModal() != kShowReportId) return;
  CDBErrorExtDlg details(*this);
  details.DoModal();
}

void CDBErrorDlg::ShowReportLater() {
  // The flag must be set before Queue, since the GUI thread may show and delete the dialog before
  // Queue returns. Nothing may touch the object after that call.
  m_selfDeleting = true;
  Queue(0, 0);
}

void CDBErrorDlg::OnInvoke(int) { ShowReport(); }

void CDBErrorDlg::OnInvokeDone(bool last) {
  // Only the last call may delete, and only for a dialog handed over by ShowReportLater; one on
  // the stack has the flag unset. A silenced dialog is deleted here as well.
  if (last && m_selfDeleting) delete this;
}
