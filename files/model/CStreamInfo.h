#pragma once
// Facts about a media stream: value part of the media-file record. Each value
// has a validity bit in m_streamFlags; times are 100-ns units.

#include "platform/base/WinTypes.h"

class CStreamInfo {
 public:
  static constexpr WORD LengthValid = 0x001;
  static constexpr WORD TempoValid = 0x002;
  static constexpr WORD BitRateValid = 0x004;
  static constexpr WORD BitRateTypeValid = 0x008;
  static constexpr WORD StreamStartValid = 0x010;
  static constexpr WORD StreamEndValid = 0x020;
  static constexpr WORD InMarkerValid = 0x040;
  static constexpr WORD OutMarkerValid = 0x080;
  static constexpr WORD LoudnessValid = 0x100;

  CStreamInfo() = default;
  virtual ~CStreamInfo() = default;
  CStreamInfo(const CStreamInfo&) = default;
  CStreamInfo& operator=(const CStreamInfo&) = default;

  // Every value and flag back to 0; the bit-rate type keeps its value (its
  // flag is cleared with the others).
  void ClearStream() {
    const LONG bitRateType = m_bitRateType;
    *this = CStreamInfo();
    m_bitRateType = bitRateType;
  }
  // Takes the stream values of a 1,328-byte player record (samples at
  // 44.1 kHz); a stored out-marker of 0 leaves the out-marker as it is.
  void FromPlayerRecord(const BYTE* record);

  void SetLen(INT64 length) { m_length = length; m_streamFlags |= LengthValid; }
  void SetTempo(float tempo) { m_tempo = tempo; m_streamFlags |= TempoValid; }
  // The record keeps bytes per second, as stored catalogues hold it.
  void SetBitRate(float bitRate) { m_bitRate = bitRate; m_streamFlags |= BitRateValid; }
  // What a user reads as the bit rate: thousands of bits per second.
  double GetKilobitRate() const { return static_cast<double>(m_bitRate) * 8.0 / 1000.0; }
  void SetBitRateType(LONG type) { m_bitRateType = type; m_streamFlags |= BitRateTypeValid; }
  void SetStreamStart(INT64 start) { m_streamStart = start; m_streamFlags |= StreamStartValid; }
  void SetStreamEnd(INT64 end) { m_streamEnd = end; m_streamFlags |= StreamEndValid; }
  void SetInMarker(INT64 marker) { m_inMarker = marker; m_streamFlags |= InMarkerValid; }
  void SetOutMarker(INT64 marker) { m_outMarker = marker; m_streamFlags |= OutMarkerValid; }
  void SetLoudness(float loudness) { m_loudness = loudness; m_streamFlags |= LoudnessValid; }
  void SetLeadTime(DWORD leadTime) { m_leadTime = leadTime; }

  // The out-marker when it is set and not zero, else the length.
  INT64 GetEndPosition() const {
    return ((m_streamFlags & OutMarkerValid) && m_outMarker != 0) ? m_outMarker : m_length;
  }
  // The marked part when both markers are set, else the whole length.
  virtual INT64 GetLengthMs() const { return PlayedLength() / 10000; }
  virtual INT64 GetLengthSamples() const { return static_cast<INT64>(static_cast<double>(PlayedLength()) * 0.00441); }

  INT64 m_length = 0;
  float m_tempo = 0;
  float m_bitRate = 0;
  LONG m_bitRateType = 0;
  INT64 m_streamStart = 0;
  INT64 m_streamEnd = 0;
  INT64 m_inMarker = 0;
  INT64 m_outMarker = 0;
  float m_loudness = 0;
  DWORD m_leadTime = 0;
  WORD m_streamFlags = 0;

 private:
  INT64 PlayedLength() const {
    const WORD both = InMarkerValid | OutMarkerValid;
    return (m_streamFlags & both) == both ? GetEndPosition() - m_inMarker : m_length;
  }
};
