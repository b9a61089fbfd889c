/*
 * Shows a box for a file in an unusable format, or just counts the file while a batch runs on the
 * same thread. Batch objects form a chain through a thread-local pointer; Report walks to the
 * outermost one, whose destructor shows the count.
 */
#include "files/manager/UnsupportedFileNotices.h"

#include "files/manager/CQuestionBox.h"
#include "platform/base/CString.h"

namespace {

thread_local UnsupportedFileNotices::Batch* t_batch = nullptr;

void Tell(const char* path) {
  CString text;
  text.Format(ResourceText(UnsupportedFileNotices::kUnsupportedFormat,
                           "The \"%s\" file contains a non-supported file format.")
                  .GetString(),
              path ? path : "");
  PostInformation(text);
}

}  // namespace

UnsupportedFileNotices::Batch::Batch() : m_outer(t_batch) { t_batch = this; }

UnsupportedFileNotices::Batch::~Batch() {
  t_batch = m_outer;
  if (m_outer || m_counted == 0) return;
  CString text;
  text.Format(m_counted == 1 ? "One more file contains a non-supported file format."
                             : "%zu more files contain a non-supported file format.",
              m_counted);
  PostInformation(text);
}

void UnsupportedFileNotices::Report(const char* path) {
  Batch* batch = t_batch;
  if (!batch) {
    Tell(path);
    return;
  }
  while (batch->m_outer) batch = batch->m_outer;
  if (batch->m_named < kNamedInBatch) {
    ++batch->m_named;
    Tell(path);
    return;
  }
  // Ten reports in one batch give three named boxes here and a final count of 7.
  ++batch->m_counted;
}
