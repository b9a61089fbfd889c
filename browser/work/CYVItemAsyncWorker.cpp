#include "browser/work/CYVItemAsyncWorker.h"

#include "browser/items/CYVTessoItem.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/model/CFileInfo.h"
#include "platform/kernel/Time.h"
#include "ui/activity/CBackgroundActivity.h"

CYVItemAsyncWorker::CYVItemAsyncWorker(CYVTessoItem* scratch, int kind, int priorityOffset)
    : m_scratch(scratch), m_kind(kind), m_priorityOffset(priorityOffset) {
  if (m_scratch) m_scratch->AddRef();
}

CYVItemAsyncWorker::~CYVItemAsyncWorker() {
  // The GUI part may still be listed with the synchronizer; it must not run
  // against a worker being destroyed.
  CThreadSynchronizer::Detach();
  SetOwner(nullptr);
  if (m_scratch) m_scratch->Release();
  if (m_target) m_target->Release();
}

void CYVItemAsyncWorker::SetOwner(CYVListboxAsyncWork* owner) {
  if (owner) owner->AddRef();
  CYVListboxAsyncWork* old = m_owner;
  m_owner = owner;
  if (old) old->Release();
}

int CYVItemAsyncWorker::Assign(CYVTessoItem* item, DWORD flags, int priority) {
  if (!item || !m_scratch || !item->GetFileInfo(FALSE)) return 0;
  m_scratch->TakeFileInfoFrom(item);
  item->AddRef();
  if (m_target) m_target->Release();
  m_target = item;
  const int selector = m_kind <= 1 ? 1 : 0;
  if (!Post(static_cast<LONG>(flags), static_cast<DWORD>(priority + m_priorityOffset), selector)) {
    m_target = nullptr;
    item->Release();
    return 0;
  }
  return 1;
}

void CYVItemAsyncWorker::Execute(LONG flags) {
  RunJob(static_cast<DWORD>(flags));
  Sleep(0);
}

void CYVItemAsyncWorker::RunJob(DWORD flags) {
  {
    // The main window's indicator moves while the job reads the file.
    CFileInfo* record = m_scratch->GetFileInfo(TRUE);
    CBackgroundActivity activity(record ? record->GetDisplayName() : nullptr, nullptr);
    m_scratch->DoAsyncWork(flags, m_extent);
  }
  // Held until the GUI part has run (OnInvokeDone).
  CAsyncWorking::AddRef();
  CAsyncWorking::Execute(static_cast<LONG>(flags));
  // From here the GUI thread may finish the job and free the worker, so
  // nothing of it is touched after queuing.
  Queue(static_cast<int>(flags), 0);
}

void CYVItemAsyncWorker::OnInvoke(int flags) {
  if (!m_target || !m_scratch) return;
  // The worker's reference on the target moves to this call.
  CYVTessoItem* target = m_target;
  m_target = nullptr;
  target->FinishAsyncWork(static_cast<DWORD>(flags), m_scratch);
  if (m_owner) m_owner->OnWorkDone(this, target);
  target->Release();
}

void CYVItemAsyncWorker::OnInvokeDone(bool) { CAsyncWorking::Release(); }
