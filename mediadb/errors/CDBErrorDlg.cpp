#include "mediadb/errors/CDBErrorDlg.h"

#include <set>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/runtime/AppServices.h"
#include "files/manager/CQuestionBox.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/RvPath.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/UserTypes.h"
#include "rvdba/server/RVDBConnection.h"

namespace {

constexpr const char* kDashes = "--------------------------------------";
// A service log larger than this is left out of the report.
constexpr size_t kMaxLogBytes = 4u << 20;

// The codes the user silenced; read and changed on the GUI thread only.
std::set<int32_t>& SilencedCodes() {
  static std::set<int32_t> codes;
  return codes;
}

CString ProductName() {
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) return app->GetProductName().Left(127);
  return GetVersionProductName().Left(127);
}

void AppendLog(std::string& report, const CString& folder, const char* file, const char* heading) {
  std::string content;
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
    : m_code(code), m_message(message), m_details(details) {}

CDBErrorDlg::~CDBErrorDlg() { Detach(); }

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
  stamp.Format("Time: %02u:%02u:%02u - %02u/%02u/%02u\r\n", now.wHour, now.wMinute, now.wSecond, now.wMonth,
               now.wDay, now.wYear % 100);
  std::string report = std::string(kDashes) + "\r\n+ DB-error\r\n" + stamp.GetString();
  report += "Program: " + std::string(ProductName().GetString()) + "\r\n";
  report += "Version: " + std::string(GetVersionString("ProductVersion").GetString()) + "\r\n";
  report += std::string(kDashes) + "\r\n\r\n";
  report += m_message.GetString();
  report += "\r\n\r\n" + std::string(kDashes) + "\r\n\r\n";
  report += m_details.GetString();
  CString folder;
  if (rvdba::RVDBGetDatabaseLocation(folder) == 0 && !folder.IsEmpty()) {
    if (folder.Right(1) != "\\") folder += "\\";
    AppendLog(report, folder, "korp_service.log", "KORP_SERVICE.LOG");
    AppendLog(report, folder, "rvdba_service.log", "RVDBA_SERVICE.LOG");
  }
  return CString(report.c_str(), static_cast<int>(report.size()));
}

void CDBErrorDlg::Show() {
  const auto code = static_cast<int32_t>(m_code);
  if (IsSilenced(code)) return;
  const CString path = ReportFilePath();
  // A report that cannot be written leaves the dialog as it is.
  if (!path.IsEmpty()) CRVIniFileIO::WriteFileAtomically(path, std::string(BuildReport().GetString()), nullptr);
  CString text = m_message;
  if (!m_details.IsEmpty()) text += "\n\n" + m_details;
  text += "\n\nDon't show this message in the program again?";
  if (AskQuestion(text, MB_YESNO | MB_ICONWARNING) == IDYES) SilencedCodes().insert(code);
}

void CDBErrorDlg::ShowLater() {
  m_selfDeleting = true;
  Queue(0, 0);
}

void CDBErrorDlg::OnInvoke(int) { Show(); }

void CDBErrorDlg::OnInvokeDone(bool last) {
  if (last && m_selfDeleting) delete this;
}
