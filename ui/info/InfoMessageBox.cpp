/*
 * Decides whether a message needs a box and which kind shows it. On the GUI thread the two public
 * calls run ShowInfoBoxModal or ShowInfoBoxModeless directly; elsewhere they pack their arguments
 * into a heap request that HandleInfoRequest unpacks on the main window's thread. Both bodies ask
 * the store for a remembered answer before anything else, then resolve the text and pick the
 * skinned dialog or the plain one. The system box is the modal call's last choice.
 */
#include "ui/info/InfoMessageBox.h"

#include <memory>
#include <string>

#include "platform/files/ShownPath.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/CreationHook.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/CInformationDlg.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoBoxFlags.h"

namespace {

constexpr char kFallbackCaption[] = "Lumira";

bool IsGuiThread() {
  CWinApp* application = AfxGetApp();
  return application && AfxGetThread() == application && GetCurrentThreadId() == application->m_nThreadID;
}

// The main window, when it has a window.
CWnd* MainWindow() {
  CWinApp* application = AfxGetApp();
  CWnd* main = application ? application->m_pMainWnd : nullptr;
  return main && main->m_hWnd ? main : nullptr;
}

// A remembered answer for the id (Cancel and Retry are never kept).
bool RememberedAnswer(UINT messageId, int& answer) {
  // Lookup returns 0 for a hit. Message id 0 means that the box has no id, so it is never looked
  // up.
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT remembered = 0;
  if (!store || messageId == 0 || store->Lookup(messageId, remembered) != 0) return false;
  answer = static_cast<int>(remembered);
  return true;
}

void CloseSplash() {
  if (IDialogApplication* application = GetDialogApplication()) application->CloseSplash();
}

bool IsRunning() {
  IDialogApplication* application = GetDialogApplication();
  return application && application->IsRunning();
}

bool CanShowSkinned(UINT flags) {
  IDialogApplication* application = GetDialogApplication();
  return !(flags & INFO_SYSTEM_BOX) && MainWindow() && application && !application->GetSkinFolderPath().IsEmpty();
}

// A message id can also name a string resource: it supplies the text when the caller gives none.
CString TextOf(const char* text, UINT messageId) {
  CString result(text ? text : "");
  if (result.IsEmpty() && messageId) result.LoadString(messageId);
  return result;
}

// Each box that shows goes to the log with its kind, so that a check sees
// an error said to the user apart from the windows a command opens.
void LogShownBox(const CString& body, UINT flags) {
  const char* kind = "information";
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: kind = "error"; break;
    case MB_ICONWARNING: kind = "warning"; break;
    case MB_ICONQUESTION: kind = "question"; break;
    default: break;
  }
  std::string line = std::string("message box (") + kind + "): " + body.GetString();
  // Each line break character becomes a blank, so that one box takes one line of the log.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  OutputDebugString((line + "\n").c_str());
}

// The program file's name without folder and extension.
CString ProgramName() {
  // The buffer is zeroed and its last byte is not offered to the call, so even a path that is cut
  // short stays terminated.
  char path[2048] = {};
  if (!GetModuleFileName(nullptr, path, sizeof path - 1) || !*path) return kFallbackCaption;
  CString name(path);
  // Without a separator both searches give -1 and the name starts at 0. "C:\app\tool.v2.exe" ends
  // up as "tool.v2", and a name whose one dot comes first is kept whole.
  const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  name = name.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  if (dot > 0) name = name.Left(dot);
  return name.IsEmpty() ? CString(kFallbackCaption) : name;
}

int SystemBox(const CString& text, const char* caption, UINT flags) {
  CWnd* main = MainWindow();
  const CString title = caption ? CString(caption) : ProgramName();
  return MessageBox(main ? main->m_hWnd : nullptr, text, title, flags & INFO_SYSTEM_TYPE_MASK);
}

InformationContent Content(const CString& text, UINT messageId, UINT flags, int defaultAnswer, const char* caption) {
  InformationContent content;
  content.text = platform::ShownText(text.GetString()).c_str();
  content.messageId = messageId;
  content.flags = flags;
  content.defaultAnswer = defaultAnswer;
  content.caption = platform::ShownText(caption ? caption : "").c_str();
  return content;
}

// The strings are copied because a posted request can outlive the caller's buffers. The parent is
// kept as a bare pointer, so its window object must still exist when the request is handled.
CInfoRequest* MakeRequest(int wait, const char* text, UINT messageId, UINT flags, int defaultAnswer, CWnd* parent,
                          const char* caption) {
  auto* request = new CInfoRequest;
  request->wait = wait;
  request->text = text ? text : "";
  request->messageId = static_cast<int>(messageId);
  request->defaultAnswer = defaultAnswer;
  request->flags = flags;
  request->parent = parent;
  request->caption = caption ? caption : "";
  return request;
}

}  // namespace

int InfoMessageBox(const char* text, UINT messageId, UINT flags, int defaultAnswer, CWnd* parent,
                   const char* caption) {
  // Without an application object there is no GUI thread to compare with, so the system box is
  // shown directly, with no lookup of a remembered answer and no log line.
  if (!AfxGetApp()) return MessageBox(nullptr, text, kFallbackCaption, flags & INFO_SYSTEM_TYPE_MASK);
  if (IsGuiThread()) return ShowInfoBoxModal(text, messageId, flags, defaultAnswer, parent, caption);
  CWnd* main = MainWindow();
  if (!main) return -1;
  CInfoRequest* request = MakeRequest(1, text, messageId, flags, defaultAnswer, parent ? parent : main, caption);
  // Blocks until the user has answered; the GUI thread frees the request.
  return static_cast<int>(::SendMessage(main->m_hWnd, WM_INFO_REQUEST, 0, reinterpret_cast<LPARAM>(request)));
}

void PostInfoMessageBox(const char* text, UINT messageId, UINT flags, CWnd* parent, const char* caption) {
  // The splash closes here even if a remembered answer then suppresses the box; ShowInfoBoxModal
  // looks for that answer first.
  CloseSplash();
  if (!AfxGetApp()) return;
  if (IsGuiThread()) {
    ShowInfoBoxModeless(text, messageId, flags, parent, caption);
    return;
  }
  CWnd* main = MainWindow();
  if (!main) return;
  CInfoRequest* request = MakeRequest(0, text, messageId, flags, -1, parent, caption);
  // A successful post hands the request to the receiving thread, which frees it; after a failed
  // one it still belongs to this call.
  if (!::PostMessage(main->m_hWnd, WM_INFO_REQUEST, 0, reinterpret_cast<LPARAM>(request))) delete request;
}

int HandleInfoRequest(CInfoRequest* request) {
  if (!request) return 0;
  // Owned for the whole call, since the text and caption pointers passed on must stay valid while
  // a modal box runs.
  std::unique_ptr<CInfoRequest> owned(request);
  // MakeRequest stores a null caption as an empty one. It is turned back here because SystemBox
  // puts in the program's name just for null.
  const char* caption = owned->caption.IsEmpty() ? nullptr : owned->caption.GetString();
  const UINT messageId = static_cast<UINT>(owned->messageId);
  if (owned->wait)
    return ShowInfoBoxModal(owned->text, messageId, owned->flags, owned->defaultAnswer, owned->parent, caption);
  ShowInfoBoxModeless(owned->text, messageId, owned->flags, owned->parent, caption);
  return 0;
}

int ShowInfoBoxModal(const char* text, UINT messageId, UINT flags, int defaultAnswer, CWnd* parent,
                     const char* caption) {
  int remembered = 0;
  // Asked before the splash and the creation hook are looked at: a remembered answer needs no
  // window and can be given even while another window is being created.
  if (RememberedAnswer(messageId, remembered)) return remembered;
  CloseSplash();
  // A box now would take the pending window's place in its creation.
  if (lumira::user::IsCreationHookPending()) return 0;
  const CString body = TextOf(text, messageId);
  LogShownBox(body, flags);
  if (CanShowSkinned(flags)) {
    // The box can live on the stack: DoModal marks it modal, and PostNcDestroy deletes just
    // modeless boxes.
    CBaseInformationDlg<CInformationDlg::CGUIInfoDlg> box(kInformationTemplateId, parent,
                                                          Content(body, messageId, flags, defaultAnswer, caption));
    return static_cast<int>(box.DoModal());
  }
  // The plain dialog needs a running application. Before that, or when the flags carry
  // INFO_SYSTEM_BOX, the system box takes over.
  if (!(flags & INFO_SYSTEM_BOX) && IsRunning()) {
    CBaseInformationDlg<CInformationDlg::CNativeInfoDlg> box(kInformationTemplateId, parent,
                                                             Content(body, messageId, flags, defaultAnswer, caption));
    return static_cast<int>(box.DoModal());
  }
  return SystemBox(body, caption, flags);
}

void ShowInfoBoxModeless(const char* text, UINT messageId, UINT flags, CWnd* parent, const char* caption) {
  int remembered = 0;
  if (RememberedAnswer(messageId, remembered)) return;
  const CString body = TextOf(text, messageId);
  // MessageBox would block until answered, so INFO_SYSTEM_BOX shows nothing in a modeless call,
  // and nothing is logged for it.
  if (CanShowSkinned(flags) || !(flags & INFO_SYSTEM_BOX)) LogShownBox(body, flags);
  // The default answer -1 is no answer button, so the check box keeps the label it has from the
  // template.
  const InformationContent content = Content(body, messageId, flags, -1, caption);
  if (CanShowSkinned(flags)) {
    // On the heap because the box outlives this call; it deletes itself in PostNcDestroy when its
    // window is destroyed.
    auto* box = new CBaseInformationDlg<CInformationDlg::CGUIInfoDlg>(kInformationTemplateId, parent, content);
    if (!box->CreateAndShow()) delete box;
    return;
  }
  if (flags & INFO_SYSTEM_BOX) return;
  auto* box = new CBaseInformationDlg<CInformationDlg::CNativeInfoDlg>(kInformationTemplateId, parent, content);
  if (!box->CreateAndShow()) delete box;
}

int DoInfoFrameworkMessageBox(const char* text, UINT type, UINT promptId) {
  if (!MainWindow() && !IsRunning()) return IDCANCEL;
  // With id 0 the box has no check box, its answer is not stored, and an empty text is not filled
  // in from the string resources.
  const UINT messageId = (type & INFO_REMEMBER_PROMPT) ? promptId : 0;
  return InfoMessageBox(text, messageId, type & ~INFO_REMEMBER_PROMPT, -1, nullptr, nullptr);
}
