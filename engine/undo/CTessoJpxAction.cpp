/*
 * Decides what undo and redo mean for a photo edit from the kind of document it is given. With a
 * loaded bitmap the derived class writes its value into the records at once; with only a path the
 * step is posted to the engine, and kRvForwarded tells the action list to keep its position.
 */
#include "engine/undo/CTessoJpxAction.h"

#include <cstdio>
#include <cstring>

#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CFinalizeAction.h"
#include "engine/undo/CLoadedBitmap.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/CRT.h"

CTessoJpxAction::CTessoJpxAction(UINT nameId, const char* name, UINT descriptionId, const char* description) {
  SetTexts(nameId, name, descriptionId, description);
}

void CTessoJpxAction::SetTexts(UINT nameId, const char* name, UINT descriptionId, const char* description) {
  m_name = ProgramText(nameId, name).GetString();
  m_description = ProgramText(descriptionId, description).GetString();
}

void CTessoJpxAction::SetPercentText(double before, double now, double divisor) {
  char text[32];
  // The change as a signed whole percentage of the divisor: from 50 to 100 with divisor 200 gives
  // 50 * 100 / 200, shown as +25%. The divisor must not be 0.
  std::snprintf(text, sizeof text, "%+3.0lf%%", (now - before) * 100 / divisor);
  m_value = text;
}

int CTessoJpxAction::ForwardStep(CVideoEngine* engine, const char* path, int32_t cell) {
  if (engine && path && std::strcmp(engine->GetShownPicture().c_str(), path) == 0) {
    engine->PostRequestInt(cell, 1);
    engine->SetRedraw();
  }
  return kRvForwarded;
}

int CTessoJpxAction::Redo(IRvDocument* document) {
  if (!document) return kRvFailed;
  // CLoadedBitmap is itself a CSimpleTessoDocument, so it has to be tested first; otherwise loaded
  // pictures would be forwarded to the engine as well.
  if (auto* loaded = dynamic_cast<CLoadedBitmap*>(document)) return ApplyNew(loaded->GetTarget(), loaded->GetCurrent());
  // Given only a picture's path the action touches no pixels: the step is
  // the engine's to carry out on the picture it shows, and the list waits.
  if (dynamic_cast<CSimpleTessoDocument*>(document))
    return ForwardStep(CVideoEngineThread::GetEngine(), document->GetName(), CVideoEngine::kRequestRedo);
  return kRvFailed;
}

int CTessoJpxAction::Undo(IRvDocument* document) {
  if (!document) return kRvFailed;
  if (auto* loaded = dynamic_cast<CLoadedBitmap*>(document)) return ApplyOld(loaded->GetTarget(), loaded->GetCurrent());
  if (dynamic_cast<CSimpleTessoDocument*>(document))
    return ForwardStep(CVideoEngineThread::GetEngine(), document->GetName(), CVideoEngine::kRequestUndo);
  return kRvFailed;
}

int CTessoJpxAction::Merge(IRvAction* next) {
  if (dynamic_cast<CFinalizeAction*>(next)) {
    // From here on MergeSame is skipped, so the next edit of the same kind becomes a step of its
    // own.
    m_mergeable = 0;
    return kRvDone;
  }
  return m_mergeable ? MergeSame(next) : kRvNotMerged;
}

void CTessoJpxAction::GetTexts(const char** name, const char** description, const char** value) const {
  // The pointers lead into this action's own strings, so they hold only while it lives and its
  // texts stay unchanged.
  if (name) *name = m_name.c_str();
  if (description) *description = m_description.c_str();
  if (value) *value = m_value.c_str();
}
