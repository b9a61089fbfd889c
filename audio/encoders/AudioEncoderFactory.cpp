/*
 * Maps an encoder type to a new encoder object and to the dialog that edits its settings. Two
 * types share one adapter, which translates their record into a LAME settings area and then runs
 * the LAME encoder on it. Both switches work on the same type values, so a new type needs a case
 * in each.
 */
#include "audio/encoders/AudioEncoderFactory.h"

#include <cstring>

#include "audio/encoders/CACMCodecDlg.h"
#include "audio/encoders/CACMEncoder.h"
#include "audio/encoders/CLameMP3Encoder.h"
#include "audio/encoders/CLameOptionsDlg.h"
#include "audio/encoders/CMSAudioEncoder.h"
#include "audio/encoders/COggVorbisEncoder.h"
#include "audio/encoders/CWaveEncoder.h"
#include "audio/encoders/TEncoderSettings.h"

namespace {

// LAME on a GOGO or QH record: its sample rate, bit rate and channels
// become a LAME record of constant rate.
class CRoutedMP3Encoder : public CLameMP3Encoder {
 public:
  explicit CRoutedMP3Encoder(DWORD type) : m_type(type) {}

  // The LAME area is a zeroed local copy, so the caller's record is not modified and fields not
  // set below stay 0. The base class gets it only for the duration of its Open call.
  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override {
    if (!settings) return FALSE;
    BYTE lame[TEncoderSettings::kAreaSize] = {};
    using namespace lame_area;
    const bool gogo = m_type == kEncoderGogo;
    const int32_t rate = GetAreaInt(settings, gogo ? int{gogo_area::kSampleRate} : int{qh_area::kSampleRate});
    const int32_t bitRate = GetAreaInt(settings, gogo ? int{gogo_area::kBitRate} : int{qh_area::kBitRate});
    // The two records state mono differently: GOGO by a mode of 0, QH by a channel count of 1.
    const bool mono = gogo ? GetAreaInt(settings, gogo_area::kMode) == 0 : GetAreaInt(settings, qh_area::kChannels) == 1;
    SetAreaInt(lame, kSampleRate, rate);
    SetAreaInt(lame, kBitRate, bitRate);
    SetAreaInt(lame, kMaxBitRate, bitRate);
    SetAreaInt(lame, kMode, mono ? 0 : 2);
    return CLameMP3Encoder::Open(path, tags, lame, format);
  }
  // Reports the type the encoder was created for, not LAME's, so callers still see the type of
  // their record.
  DWORD GetEncoderType() const override { return m_type; }

 private:
  DWORD m_type;
};

}  // namespace

CAudioEncoder* CreateAudioEncoder(DWORD type) {
  switch (type) {
    case kEncoderWave:
      return new CWaveEncoder();
    case kEncoderLame:
      return new CLameMP3Encoder();
    case kEncoderGogo:
    case kEncoderQH:
      return new CRoutedMP3Encoder(type);
    case kEncoderMSAudio:
      return new CMSAudioEncoder();
    case kEncoderOggVorbis:
      return new COggVorbisEncoder();
    case kEncoderACM:
      return new CACMEncoder();
    default:
      return nullptr;
  }
}

// Returns 0 for a null record or an unknown type. Types without options return 1 at once, as if
// their dialog had been accepted.
int ShowEncoderOptionsDialog(HWND parent, TEncoderSettings* record) {
  if (!record) return 0;
  switch (record->type) {
    case kEncoderWave:
      return 1;
    case kEncoderLame:
      return ShowLameOptionsDialog(parent, record->area);
    case kEncoderGogo:
    case kEncoderQH:
      // No options of their own here: LAME encodes them at their rates.
      return 1;
    case kEncoderMSAudio:
      return ShowWMAOptionsDialog(parent, record->area);
    case kEncoderOggVorbis:
      return ShowOggOptionsDialog(parent, record->area);
    case kEncoderACM:
      return ShowACMCodecDialog(parent, record->area);
    default:
      return 0;
  }
}
