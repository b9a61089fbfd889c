/*
 * Connects to a named network stream and hands out its frames in order, each decoded into one
 * buffer that starts with a DIB header. Connect takes the stream from idle to connected, the first
 * GetFrame makes it running, and a failed read closes the reader and returns it to idle, from
 * where Connect may open it again.
 */
#include "video/sources/CWMServerStream.h"

#include <cstring>

#include "app/route/IMessageBoxRoute.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kCannotConnectText = 33455;

void ShowConnectError(int code) {
  CString text;
  if (!text.LoadString(kCannotConnectText)) text = "Can't connect to video stream\n Returned error code";
  CString message;
  // Printed as unsigned hexadecimal, so a negative code appears in two's complement: -5 reads
  // fffffffb.
  message.Format("%s %x", text.GetString(), static_cast<unsigned>(code));
  ShowRoutedMessageBox(message, MB_OK);
}

}  // namespace

CWMServerStream::CWMServerStream(const char* name)
    : m_name(name ? name : ""), m_reader(std::make_unique<platform::VideoFrameReader>()) {}

CWMServerStream::~CWMServerStream() { CloseReader(); }

void CWMServerStream::CloseReader() {
  if (m_reader) m_reader->Close();
  m_frame.clear();
}

void CWMServerStream::Connect() {
  // Only a successful open sets the count back. After one failure it stands at 1, so the next call
  // ends here without trying the network.
  if (++m_attempts == 2) {
    m_state = kFailed;
    return;
  }
  if (m_state != kIdle || !m_reader) return;
  int code = 0;
  if (!m_reader->OpenNetwork(m_name.c_str(), &code)) {
    ShowConnectError(code);
    return;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = m_reader->GetFormat().width;
  header.biHeight = m_reader->GetFormat().height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(m_reader->GetFrameSize());
  m_frame.assign(sizeof header + m_reader->GetFrameSize(), 0);
  std::memcpy(m_frame.data(), &header, sizeof header);
  m_state = kConnected;
  m_attempts = 0;
}

void CWMServerStream::Stop() {
  // The reader stays open, so the next GetFrame resumes running without a new connection.
  if (m_state == kRunning) m_state = kConnected;
}

const BYTE* CWMServerStream::GetFrame(const BYTE* loadPicture, const BYTE* errorPicture) {
  // Decoding starts with the first frame asked for: starting cannot fail.
  if (m_state == kConnected) m_state = kRunning;
  if (m_state == kRunning) {
    if (m_reader->ReadNextFrame(m_frame.data() + sizeof(BITMAPINFOHEADER), m_frame.size() - sizeof(BITMAPINFOHEADER)))
      return m_frame.data();
    // This also empties m_frame, so frame pointers handed out earlier are no longer valid.
    CloseReader();
    m_state = kIdle;
    return nullptr;
  }
  return m_state == kFailed ? errorPicture : loadPicture;
}
