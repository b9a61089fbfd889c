// How many files a large view shows. Every file shown holds its row and
// its thumbnail, so above a few hundred the memory the machine has left
// decides, and the user may choose to see only the first of them.

#include <algorithm>

#include "foundation/text/ProgramText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/diag/SystemInfo.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr int kLargeViewShownWhole = 500;
// What one shown file takes, its row and thumbnail together.
constexpr UINT64 kLargeViewBytesPerFile = 31328;
constexpr INT64 kLargeViewLeast = 100, kLargeViewMost = 5000, kLargeViewStep = 100;
constexpr UINT kLargeViewQuestion = 62309;

bool LargeViewNeverAsked() {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT answer = 0;
  return store && store->Lookup(kLargeViewQuestion, answer) == 0;
}

}  // namespace

int CKestruneDlg::LargeViewLimit(int factor, UINT64 availableBytes, UINT64 physicalBytes) {
  const UINT64 memory = std::min(availableBytes, physicalBytes / 10);
  const INT64 byMemory = static_cast<INT64>(std::min<UINT64>(memory / kLargeViewBytesPerFile, kLargeViewMost));
  const INT64 limit = std::clamp(std::min(byMemory, 4 * static_cast<INT64>(factor)), kLargeViewLeast, kLargeViewMost);
  return static_cast<int>(limit / kLargeViewStep * kLargeViewStep);
}

int CKestruneDlg::LimitFileCount(int count, int factor) {
  if (count <= kLargeViewShownWhole || LargeViewNeverAsked()) return count;
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  // The address space of a 64-bit program never runs short; the memory the
  // machine has available is what runs out.
  const int limit = LargeViewLimit(factor, memory.dwAvailPhys, memory.dwTotalPhys);
  if (count <= limit) return count;
  CString question;
  question.Format(ProgramText(kLargeViewQuestion,
                              "You chose the view with %i files. Since there is only a limited amount of memory "
                              "available, this can cause problems. Is the display supposed to be limited to the "
                              "first %i files?")
                      .GetString(),
                  count, limit);
  const int answer =
      InfoMessageBox(question.GetString(), kLargeViewQuestion, MB_YESNO | MB_ICONQUESTION, IDNO, this, nullptr);
  return answer == IDYES ? limit : count;
}
