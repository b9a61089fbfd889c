/*
 * Takes one red-eye search from start to outcome. Run starts the worker, keeps a progress box
 * alive while polling IsDone, and ends in Finish, which joins the thread and either hands the eyes
 * to the engine or drops them. The worker reports its steps and stores its result under m_lock and
 * sets m_done last. Nothing here sets m_cancel or m_done back to false, so an object serves for
 * one search.
 */
#include "engine/executor/CRedEyeAutoRemoval.h"

#include <string>

#include "engine/core/CVideoEngine.h"
#include "files/media/PictureDib.h"
#include "foundation/text/ProgramText.h"
#include "imaging/redeye/IRedEyeFaceFinder.h"
#include "platform/kernel/Kernel.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// The texts come from the language files: their "%i" places get the
// numbers, and nothing else in them is taken as a format.
CString FillNumbers(const char* format, int first, int second) {
  // With 2 and 5, "(%i/%i)" becomes "(2/5)". The search resumes behind each inserted number, and a
  // text with a single "%i" ends the loop early, leaving the second number unused.
  std::string text = format;
  const int numbers[2] = {first, second};
  size_t at = 0;
  for (int n : numbers) {
    at = text.find("%i", at);
    if (at == std::string::npos) break;
    const std::string value = std::to_string(n);
    text.replace(at, 2, value);
    at += value.size();
  }
  return text.c_str();
}

}  // namespace

// The finder is not owned and is used on the worker thread, so it must outlive this object.
CRedEyeAutoRemoval::CRedEyeAutoRemoval(IRedEyeFaceFinder* finder, std::string path, double rotation)
    : m_finder(finder), m_path(std::move(path)), m_rotation(rotation) {}

CRedEyeAutoRemoval::~CRedEyeAutoRemoval() {
  // The flag is set before the join so that the search can stop early. The join cannot be left
  // out: destroying a joinable std::thread terminates the program.
  m_cancel = true;
  if (m_worker.joinable()) m_worker.join();
}

bool CRedEyeAutoRemoval::Start() {
  // A worker that has ended but was not joined still counts as joinable, so a second start is
  // refused until Finish has run.
  if (!m_finder || m_path.empty() || m_worker.joinable()) return false;
  m_worker = std::thread([this] { Work(); });
  return true;
}

void CRedEyeAutoRemoval::Work() {
  PictureDibInfo info;
  const std::unique_ptr<BYTE[]> picture = LoadPictureAsDib(m_path.c_str(), &info);
  std::vector<RECT> eyes;
  // A photo that cannot be loaded leaves the list empty and ends like a search that found nothing.
  if (picture) {
    CRedEyeDetection detection(*m_finder, m_rotation);
    eyes = detection.Run(reinterpret_cast<const BITMAPINFOHEADER*>(picture.get()), this, &m_cancel);
  }
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_eyes = std::move(eyes);
  }
  // Set only after the eyes are stored, so whoever sees IsDone return true can rely on the result
  // being in place.
  m_done = true;
}

void CRedEyeAutoRemoval::Step(UINT textId, int face, int faces, int percent) {
  // All four values change under one lock, so GetStep cannot return the face of one step with the
  // percentage of another.
  std::lock_guard<std::mutex> hold(m_lock);
  m_step = {textId, face, faces, percent};
}

CRedEyeAutoRemoval::Stage CRedEyeAutoRemoval::GetStep() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_step;
}

CRedEyeAutoRemoval::Outcome CRedEyeAutoRemoval::Finish(CVideoEngine* engine) {
  Outcome outcome;
  // After the join no other thread touches m_eyes, which is why it is read below without the lock.
  if (m_worker.joinable()) m_worker.join();
  // A cancel wins even if the search had already finished with eyes found: they are dropped and
  // messageId stays 0.
  if (m_cancel) {
    m_eyes.clear();
    outcome.cancelled = true;
    return outcome;
  }
  outcome.eyes = static_cast<int>(m_eyes.size());
  outcome.messageId = outcome.eyes > 0 ? kFoundText : kNoneText;
  if (engine && outcome.eyes > 0) {
    // Another photo came on show meanwhile: the eyes are not its own, and
    // the searched one is no longer there to take them.
    if (engine->GetShownPicture() != m_path) {
      m_eyes.clear();
      Outcome gone;
      gone.cancelled = true;
      return gone;
    }
    engine->AddDetectedRedEyes(m_path, m_eyes);
  }
  return outcome;
}

CRedEyeAutoRemoval::Outcome CRedEyeAutoRemoval::Run(CVideoEngine* engine, CWnd* parent) {
  if (!Start()) return Finish(nullptr);
  // The box lets messages through: the window behind it takes no input
  // while it is up, so no other photo comes on show during the search.
  HWND owner = parent && parent->m_hWnd ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  // Remembers whether the owner was enabled, so that a window already disabled by someone else is
  // not enabled at the end.
  const bool disableOwner = owner && ::IsWindowEnabled(owner);
  if (disableOwner) ::EnableWindow(owner, FALSE);
  CProgressMessageDlg box(kProgressTemplate, parent);
  const bool shown = box.Create(kProgressTemplate, parent) != FALSE;
  if (shown) {
    box.SetWindowText(ProgramText(kCaptionText, "Automatically repair the \"Red eye\" effect"));
    box.EnableCancel(TRUE);
    box.ShowCancel(SW_SHOW);
    box.ShowWindow(SW_SHOW);
  }
  Stage last{};
  // If the box could not be created, the loop still waits for the worker, only without progress or
  // a way to cancel.
  while (!IsDone()) {
    if (shown) {
      const Stage now = GetStep();
      if (now.textId != last.textId || now.face != last.face || now.percent != last.percent) {
        box.SetText(static_cast<LPCTSTR>(StepText(now)));
        box.SetPos(now.percent);
        last = now;
      }
      box.PumpMessages();
      // Cancel only raises the flag; the loop goes on until the worker has noticed it and set
      // m_done.
      if (box.IsCancelled()) Cancel();
    }
    Sleep(10);
  }
  if (shown) box.Close();
  if (disableOwner) ::EnableWindow(owner, TRUE);
  return Finish(engine);
}

CString CRedEyeAutoRemoval::MessageText(const Outcome& outcome) {
  if (outcome.messageId == kFoundText) {
    const CString format = ProgramText(
        kFoundText, "%i red eyes were found and corrected.\nHint: You can also correct red eyes manually if you wish.");
    return FillNumbers(format, outcome.eyes, 0);
  }
  if (outcome.messageId == kNoneText)
    return ProgramText(kNoneText,
                       "Did not find any red eyes for automatic correction.\nHint: You can also correct red eyes "
                       "manually if you wish.");
  return "";
}

CString CRedEyeAutoRemoval::StepText(const Stage& step) {
  switch (step.textId) {
    case 64352:
      return ProgramText(64352, "Prepare picture");
    case 64353:
      return ProgramText(64353, "Find red eyes");
    case 64354: {
      const CString format = ProgramText(64354, "Analyze red eyes (%i/%i)");
      return FillNumbers(format, step.face, step.faces);
    }
    default:
      return "";
  }
}
