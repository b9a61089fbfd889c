/*
 * Carries the main window's picture requests to two places: the document panel, which this service
 * owns, and the video engine, which it looks up anew for each request. A typical engine request
 * returns false when there is no engine; otherwise it changes the engine's state and then wakes
 * the engine thread to act on it. Zoom changes made here also go to the command hub, so that other
 * zoom displays follow. RegisterPictureView holds the one service object and installs or removes
 * it together with the editing menu.
 */
#include "video/preview/CPictureViewService.h"

#include "browser/lists/CTessoBaseListbox.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "imaging/import/CImageImport.h"
#include "video/targets/CVideoTargetManager.h"
#include "video/preview/CTabCompoundDocDlg.h"
#include "video/preview/CVideoEditMenu.h"

CPictureViewService::CPictureViewService() = default;
// Defined here because the header only declares the panel's class, and the unique_ptr needs the
// full type to delete it.
CPictureViewService::~CPictureViewService() { DestroyPanel(); }

// The old panel goes first, so a failed call leaves the service without a panel. The new one is
// stored only once its window exists.
bool CPictureViewService::CreatePanel(CWnd* area) {
  DestroyPanel();
  auto panel = std::make_unique<CTabCompoundDocDlg>();
  if (!area || !panel->CreatePanel(area)) return false;
  // The explorer tab above the list shows the folder's headline and status
  // itself: the panel here is the picture's, in its preview view.
  panel->SetPreviewMode(1);
  m_panel = std::move(panel);
  return true;
}

void CPictureViewService::DestroyPanel() { m_panel.reset(); }

// Returns the y coordinate where the list begins, in the coordinates of client. Without a panel,
// or with the panel hidden, that is client.top and the list gets the whole area.
int CPictureViewService::LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox* list) {
  if (!m_panel || !m_panel->GetSafeHwnd()) return client.top;
  m_panel->SetListBox(list);
  // The picture stands above the list while the list shows its strip;
  // another view of the list takes the whole area.
  auto* tesso = dynamic_cast<CTessoBaseListbox*>(list);
  // A null list, or one of another class, fails the cast and is treated like a view without a
  // strip.
  if (!tesso || tesso->GetViewType() != CTabCompoundDocDlg::kStripView) {
    // Tests the panel's own visible bit. IsWindowVisible would also be false under a hidden
    // parent, and the panel would then keep its bit and reappear with the parent.
    if (m_panel->GetStyle() & WS_VISIBLE) m_panel->ShowWindow(SW_HIDE);
    return client.top;
  }
  const int top = m_panel->LayOut(client);
  // Shown only after LayOut, so that the panel first appears at its final place and size.
  if (!(m_panel->GetStyle() & WS_VISIBLE)) m_panel->ShowWindow(SW_SHOW);
  return top;
}

bool CPictureViewService::IsEngineReady() { return CVideoEngineThread::GetEngine() != nullptr; }

// Works on the file alone and needs no engine. The file must open, yield its image information and
// have a positive width and height.
bool CPictureViewService::CanShowPicture(const char* path) {
  CImageImport import;
  if (!path || import.Open(path) != IMPORT_OK) return false;
  IMAGE_IMPORT_INFO info{};
  return import.GetImageInfo(&info, 1, nullptr) == IMPORT_OK && info.width > 0 && info.height > 0;
}

// True means that the engine was given the file, not that the picture is already on screen. Only
// path is checked for null; next is passed on as it came.
bool CPictureViewService::ShowPicture(const char* path, const char* next) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || !path) return false;
  engine->ShowPictureFile(path, next);
  CVideoEngineThread::Wake();
  return true;
}

bool CPictureViewService::ShowSlide(const char* path, const char* next, const SlideLook& look) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || !path) return false;
  // The interface and the engine each have their own SlideLook type, so the fields are copied one
  // by one. A field added to both must also be copied here, or the engine keeps its default.
  CVideoEngine::SlideLook slide;
  slide.fade = look.fade;
  slide.fadeMs = look.fadeMs;
  slide.crossfadeId = look.crossfadeId;
  slide.keepProportions = look.keepProportions;
  engine->ShowSlideFile(path, next, slide);
  CVideoEngineThread::Wake();
  return true;
}

bool CPictureViewService::ShowOnScreenText(const char* text, UINT milliseconds) {
  // IsWindowVisible also takes the parents into account, so text is refused while the panel's
  // surroundings are hidden.
  if (!m_panel || !m_panel->IsWindowVisible()) return false;
  m_panel->GetPreview().ShowText(text, milliseconds);
  return true;
}

namespace {

// The zoom's followers (the full-screen slider among them) hear of it, and
// the engine draws the picture anew.
void ZoomChanged() {
  if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->OnZoomChanged();
  CVideoEngineThread::Wake();
}

}  // namespace

bool CPictureViewService::FitPicture() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  engine->FitZoomToView();
  ZoomChanged();
  return true;
}

bool CPictureViewService::SetPictureZoom(double factor) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // Zero is refused as well as negative factors, so the "no zoom" answer of GetPictureZoom cannot
  // be set as a zoom.
  if (!engine || factor <= 0) return false;
  engine->SetZoom(true, factor);
  ZoomChanged();
  return true;
}

// Returns 0 when there is no engine or when the engine reports no zoom factor.
double CPictureViewService::GetPictureZoom() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  double factor = 0;
  return engine && engine->GetZoom(&factor) ? factor : 0;
}

bool CPictureViewService::FitPictureAlong(bool height) {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  if (!CVideoEngineThread::GetEngine() || !hub) return false;
  // The hub measures the turned picture against the frame and tells the
  // zoom's followers itself.
  if (height)
    hub->FitToHeight();
  else
    hub->FitToWidth();
  // Only the wake is left to do; calling ZoomChanged here would notify the followers a second
  // time.
  CVideoEngineThread::Wake();
  return true;
}

bool CPictureViewService::StepPictureZoom(bool in) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  if (in)
    engine->ZoomIn();
  else
    engine->ZoomOut();
  ZoomChanged();
  return true;
}

bool CPictureViewService::SelectCropAspect(UINT command) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // A command that the engine does not take as an aspect ends here, without waking the thread.
  if (!engine || !engine->SelectAspectByCommand(command)) return false;
  CVideoEngineThread::Wake();
  return true;
}

bool CPictureViewService::SetStretchSmallPictures(bool on) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  engine->SetStretchSmallPictures(on);
  CVideoEngineThread::Wake();
  return true;
}

std::string CPictureViewService::GetShownPicture() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  return engine ? engine->GetShownPicture() : std::string();
}

bool CPictureViewService::HasShownEdits() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  return engine && engine->HasShownEdits();
}

bool CPictureViewService::FinaliseShownPicture() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  const bool done = engine && engine->FinaliseShownPicture() != 0;
  // The thread is woken whatever the result; the caller learns of success only from the return
  // value.
  CVideoEngineThread::Wake();
  return done;
}

bool CPictureViewService::DiscardShownEdits() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  const bool done = engine && engine->DiscardShownEdits();
  CVideoEngineThread::Wake();
  return done;
}

bool CPictureViewService::SaveShownPictureAs() {
  CVazazORShortcutManager* executor = CVazazORShortcutManager::GetInstance();
  return executor && executor->SavePictureAs() == 1;
}

HWND CPictureViewService::GetPreviewWindow() { return m_panel ? m_panel->GetPreview().GetSafeHwnd() : nullptr; }

bool CPictureViewService::IsOutputShown() {
  CVideoTargetManager* targets = CVideoTargetManager::GetInstance();
  return targets && targets->AnyTargetActive();
}

void RegisterPictureView(bool on) {
  // Created on the first call and kept until the program ends, so the registered pointer stays
  // valid between calls.
  static CPictureViewService service;
  RegisterVideoEditMenu(on);
  if (on) {
    SetPictureView(&service);
  } else {
    // Clears the registration only if it is still this service, so that a view registered later by
    // someone else stays. The panel is destroyed in either case, because the static service would
    // otherwise hold its window until program exit.
    if (GetPictureView() == &service) SetPictureView(nullptr);
    service.DestroyPanel();
  }
}

// Clears queued pictures and returns the engine to normal mode before the targets repaint, so that
// the repaint is requested after the picture state has been reset.
bool CPictureViewService::PrepareForVideo() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  engine->FlushPictureQueue();
  engine->BackToNormalMode();
  const EngineServices& services = engine::GetServices();
  // Both the accessor and the registry it returns may be null; the repaint is then left out and
  // the rest still happens.
  if (IVideoTargetRegistry* targets = services.targets ? services.targets() : nullptr) targets->RepaintAll();
  CVideoEngineThread::Wake();
  return true;
}

bool CPictureViewService::RequestFullUpdate() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
  CVideoEngineThread::Wake();
  return true;
}
