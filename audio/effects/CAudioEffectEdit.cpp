// Edit copies: a dialog changes a live copy of an effect while the
// unchanged effect waits aside as the backup; the copy is then kept or the
// backup put back. Both swaps happen under the effect lock, so a block that
// is being computed is never split between the two.
#include "audio/effects/AudioEffectEditRecord.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"
#include "audio/effects/ReplaceEffectInPlace.h"
#include "audio/effects/SampleFifo.h"

// Puts an editable duplicate in an effect's place and holds a reference to the original in a
// record. BeginEdit and BeginEditInChain build that record and pass it to CreateEditCopy, which
// hangs it on the copy. AcceptEdit and RevertEdit are then called on the copy, and both finish
// through CloseEdit, which releases what the record holds and deletes it. These calls nest, so the
// effect lock has to be re-entrant.
CAudioEffect* CAudioEffect::CreateEditCopy(AudioEffectEditRecord* record) {
  if (!record) return nullptr;
  AudioEffectLockGuard lock(AudioEffectLock());
  const int state = GetLifeState();
  // The lock can be taken again by its own thread, so a call made from inside a block still gets
  // this far; the state check turns it away.
  if (state == EFFECT_CALC || state == EFFECT_CALC_ASYNCH) return nullptr;
  // Audio handed out for a block and not yet consumed goes with the copy.
  std::unique_ptr<SampleFifo> waiting;
  if (TestStateFlags(kLocalResources) && m_fifo && m_fifo->CountHandedOut() > 0) {
    waiting = DetachFifo();
    waiting->Rewind();
  }
  CAudioEffect* copy = Duplicate(kDuplicateCopy);
  if (!copy) return nullptr;
  record->backup = Duplicate(0);
  uint32_t delay = 0;
  if (record->chain) {
    record->chain->ReplaceEffect(this, copy, true);
    record->chain->IsModified(true, true);
  } else if (record->target) {
    // Bytes by which input runs ahead of output, handed to AttachFifo as the delay: 5000 in and
    // 4200 out give 800, while an output that is level or ahead gives 0.
    const int64_t behind = static_cast<int64_t>(m_inputPosition) - m_outputPosition;
    delay = behind > 0 ? static_cast<uint32_t>(behind) : 0;
    if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) {
      AudioPlayParams params = m_playParams;
      copy->GlobalPlayStart(&params);
    }
    if (TestStateFlags(EFFECT_LOCAL_PLAYING)) LocalPlayStop();
    if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) GlobalPlayStop();
    ReplaceEffectInPlace(record->target, copy, true);
  }
  copy->m_editRecord = record;
  if (waiting) copy->AttachFifo(std::move(waiting), delay, 0);
  return copy;
}

CAudioEffect* CAudioEffect::BeginEdit(CAudioEffect** target, int closeOnDuplicate) {
  auto* record = new AudioEffectEditRecord;
  record->target = target;
  record->closeOnDuplicate = closeOnDuplicate;
  CAudioEffect* copy = CreateEditCopy(record);
  // The record passes to the copy only on success, so a refused edit must free it here.
  if (!copy) delete record;
  return copy;
}

CAudioEffect* CAudioEffect::BeginEditInChain(CAudioEffChain* chain, int closeOnDuplicate) {
  if (!chain || chain->GetKind() != kChainKind) return nullptr;
  AudioEffectLockGuard lock(AudioEffectLock());
  const int id = GetEffectId();
  bool found = false;
  {
    AudioEffectsWalk walk(*chain);
    // Effects in a chain can share an identifier, so the pointer decides whether this very one is
    // a member.
    for (CAudioEffect* effect = chain->FindEffect(id, 0x40); effect && !found;
         effect = chain->FindNextEffect(id, 0x40)) {
      found = effect == this;
    }
  }
  if (!found) return nullptr;
  auto* record = new AudioEffectEditRecord;
  record->chain = static_cast<CAudioEffChain*>(chain->Duplicate(0));
  record->closeOnDuplicate = closeOnDuplicate;
  CAudioEffect* copy = CreateEditCopy(record);
  if (!copy) {
    record->chain->Release();
    delete record;
  }
  return copy;
}

// AcceptEdit passes null to close the record stored on this effect; RevertEdit detaches the record
// first and passes it in.
int CAudioEffect::CloseEdit(AudioEffectEditRecord* record) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!record) {
    record = m_editRecord;
    m_editRecord = nullptr;
    if (!record) return 0;
  }
  // An edit of an edit: the outer record passes to this effect.
  AudioEffectEditRecord* inherited = nullptr;
  if (record->backup) {
    // Taken off before Release, which may destroy the backup. If A was edited as B and B as C,
    // closing C's edit leaves C holding the record for A.
    inherited = record->backup->m_editRecord;
    record->backup->m_editRecord = nullptr;
    record->backup->Release();
  }
  if (record->chain) record->chain->Release();
  delete record;
  m_editRecord = inherited;
  return 0;
}

int CAudioEffect::AcceptEdit() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!m_editRecord) return kEffectFailed;
  CloseEdit(nullptr);
  return 0;
}

// Ends the edit in one of three ways: a swap at target, a swap in the record's chain, or just a
// new reference handed back. With a null answer from a failed swap the edit is closed but the copy
// is not released.
CAudioEffect* CAudioEffect::RevertEdit(CAudioEffect** target) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!m_editRecord || !m_editRecord->backup) return nullptr;
  AudioEffectEditRecord* record = m_editRecord;
  m_editRecord = nullptr;
  CAudioEffect* backup = record->backup;
  CAudioEffect* answer = nullptr;
  if (target) {
    if (ReplaceEffectInPlace(target, backup->Duplicate(0), false)) {
      answer = backup;
      if (TestStateFlags(EFFECT_LOCAL_PLAYING)) LocalPlayStop();
      if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) GlobalPlayStop();
    }
  } else if (record->chain) {
    std::unique_ptr<SampleFifo> waiting;
    if (TestStateFlags(kLocalResources) && m_fifo) {
      waiting = DetachFifo();
      waiting->Rewind();
    }
    CAudioEffect* reference = backup->Duplicate(0);
    answer = record->chain->ReplaceEffect(this, reference, false);
    // A chain that no longer holds the copy did not take the reference.
    if (!answer) reference->Release();
    if (answer && backup->TestStateFlags(EFFECT_LOCAL_PLAYING)) {
      backup->AttachFifo(std::move(waiting), m_inputPosition, m_outputPosition);
    }
    record->chain->IsModified(true, true);
  } else {
    answer = backup->Duplicate(0);
  }
  CloseEdit(record);
  // Comes last, since this may be the final reference to the copy and CloseEdit still writes to
  // its members.
  if (answer) Release();
  return answer;
}

bool CAudioEffect::IsEditing() {
  AudioEffectLockGuard lock(AudioEffectLock());
  return m_editRecord != nullptr;
}
