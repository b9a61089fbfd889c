#include "mediadb/handler/RememberedQuestion.h"

#include "files/manager/CQuestionBox.h"
#include "ui/info/CNotToShowAgainStore.h"

int AskRememberedQuestion(const char* text, UINT style, UINT messageId) {
  UINT answer = 0;
  if (CNotToShowAgainStore* store = GetNotToShowAgainStore(); store && store->Lookup(messageId, answer) == 0)
    return static_cast<int>(answer);
  return AskQuestion(text, style);
}
