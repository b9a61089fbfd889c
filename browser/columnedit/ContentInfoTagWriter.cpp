/*
 * Adapts CWriteContentInfo to the interface the in-place editors use: one tag writer lives as long
 * as the adapter and takes every record, and its stopped state is what the editors see as
 * cancelled.
 */
#include "browser/columnedit/IColumnTagWriter.h"
#include "mediadb/tags/CWriteContentInfo.h"

namespace {

class ContentInfoTagWriter : public IColumnTagWriter {
 public:
  ContentInfoTagWriter(BOOL severalFiles, BOOL withUserInterface) : m_writer(severalFiles, withUserInterface) {}
  void Write(CFileInfo* record) override { m_writer.Write(record, TRUE); }
  BOOL IsCancelled() override { return m_writer.IsStopped() ? TRUE : FALSE; }

 private:
  CWriteContentInfo m_writer;
};

}  // namespace

std::unique_ptr<IColumnTagWriter> MakeContentInfoTagWriter(BOOL severalFiles, BOOL withUserInterface) {
  return std::make_unique<ContentInfoTagWriter>(severalFiles, withUserInterface);
}
