#pragma once
// Per-channel buffers given to an effect in place of one interleaved
// buffer. The program carries one channel in it.

class ChannelBufferList {
 public:
  ChannelBufferList() = default;
  ~ChannelBufferList();
  ChannelBufferList(const ChannelBufferList&) = delete;
  ChannelBufferList& operator=(const ChannelBufferList&) = delete;

  // Null data uses the list's own buffer, grown to `bytes` and zeroed.
  bool SetChannel(int index, void* data, int bytes);
  void* GetChannel(int index, int minBytes) const;
  int GetChannelCount() const { return m_channels; }
  int GetLength() const { return m_length; }
  void Clear(int n);
  void Free();

 private:
  void* m_data = nullptr;
  int m_channels = 0;
  int m_length = 0;
  void* m_own = nullptr;
  int m_ownSize = 0;
};
