#pragma once
// What a drag of online media out of the manager offers: the media exist
// only on the service, so the file list (CF_HDROP with UTF-8 names, which
// the desktop receives as a text/uri-list of UTF-8 file URIs) is made when
// the drop happens: the media are downloaded then into a folder of the
// drag's own (under a name nobody can predict), with the manager's
// progress box. A drag that is given up downloads nothing and leaves
// nothing behind.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "online/manager/CWLBPreviewCache.h"
#include "platform/base/WinTypes.h"
#include "platform/com/COleDataSource.h"
#include "platform/com/COleDropSource.h"

namespace wlb {
class OnlineAlbumClient;
}

class CWLBMediaSource : public COleDataSource {
 public:
  // `media` holds each dragged media's id and name, in selection order.
  // `progress` is told the 32870 progress protocol while the drop renders
  // (null: no progress is shown).
  CWLBMediaSource(wlb::OnlineAlbumClient& client, int32_t albumId,
                  const std::vector<std::pair<int32_t, std::string>>& media, const std::string& temporaryFolder,
                  HWND progress = nullptr);
  CWLBMediaSource(const CWLBMediaSource&) = delete;
  CWLBMediaSource& operator=(const CWLBMediaSource&) = delete;

  // The drag loop dropped: the file list may be made now.
  void SetDropping() { m_dropping = true; }
  bool Dropped() const { return m_dropping; }
  // The file list of the drop, downloaded now; FALSE before the drop and
  // when nothing arrived.
  BOOL OnRenderGlobalData(FORMATETC* format, HGLOBAL* block) override;

  // Downloads the entries without a file yet; a failing one is skipped
  // unless its error stops the loop, and a cancel in the progress box ends
  // the loop. The number of files at hand.
  size_t Render();
  // The file list of the downloaded files (drive-form UTF-8 names).
  std::vector<BYTE> DropFilesBlock() const;
  const std::vector<CWLBNavigateFile>& Files() const { return m_files; }
  // The drag's folder; empty when none could be made.
  const std::string& Folder() const { return m_folder; }
  // Removes the folder and what was downloaded into it.
  void Discard();

 private:
  wlb::OnlineAlbumClient& m_client;
  std::vector<CWLBNavigateFile> m_files;
  std::vector<std::string> m_names;
  std::string m_folder;
  HWND m_progress;
  bool m_dropping = false;
  bool m_rendered = false;
};

// The drag's drop source: the drop marks the source as dropping, so that
// its files are downloaded for the drop and not before.
class CWLBDropData : public COleDropSource {
 public:
  explicit CWLBDropData(CWLBMediaSource& source) : m_source(source) {}
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;

 private:
  CWLBMediaSource& m_source;
};
