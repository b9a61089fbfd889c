/*
 * Gives the option dialogs access to the codec formats and to default settings, through one
 * registered context object.
 */
#include "audio/encoders/CEncoderOptionsContext.h"

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CMSAudioEncoder.h"
#include "audio/encoders/COggVorbisEncoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/encoders/WMACodecFormats.h"

// The leading `::` selects the free function; without it the method would call itself.
std::vector<TWMACodecFormat> CEncoderOptionsContext::GetWMACodecFormats() { return ::GetWMACodecFormats(); }

TOggEncoderOptions CEncoderOptionsContext::ResetOggOptions() {
  // Forgetting comes first, so the stored values cannot find their way into the new record.
  CEncsSetProc::Get().ForgetSettings(kEncoderOggVorbis);
  TEncoderSettings record;
  InitEncoderSettings(kEncoderOggVorbis, &record, false);
  return OggOptionsOfArea(record.area);
}

TWMAEncoderOptions CEncoderOptionsContext::ResetWMAOptions() {
  CEncsSetProc::Get().ForgetSettings(kEncoderMSAudio);
  TEncoderSettings record;
  InitEncoderSettings(kEncoderMSAudio, &record, false);
  return WMAOptionsOfArea(record.area);
}

void RegisterEncoderOptionsContext() {
  // Static, because the dialogs keep a pointer to it after this function returns.
  static CEncoderOptionsContext context;
  SetEncoderOptionsContext(&context);
}
