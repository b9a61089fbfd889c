#include "audio/encoders/CEncoderOptionsContext.h"

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/encoders/WMACodecFormats.h"

std::vector<TWMACodecFormat> CEncoderOptionsContext::GetWMACodecFormats() { return ::GetWMACodecFormats(); }

TOggEncoderOptions CEncoderOptionsContext::ResetOggOptions() {
  CEncsSetProc::Get().ForgetSettings(kEncoderOggVorbis);
  TEncoderSettings record;
  InitEncoderSettings(kEncoderOggVorbis, &record, false);
  TOggEncoderOptions options;
  options.minBitRate = GetAreaInt(record.area, ogg_area::kMinBitRate);
  options.maxBitRate = GetAreaInt(record.area, ogg_area::kMaxBitRate);
  options.nominalBitRate = GetAreaInt(record.area, ogg_area::kNominalBitRate);
  return options;
}

TWMAEncoderOptions CEncoderOptionsContext::ResetWMAOptions() {
  CEncsSetProc::Get().ForgetSettings(kEncoderMSAudio);
  TEncoderSettings record;
  InitEncoderSettings(kEncoderMSAudio, &record, false);
  using namespace wma_area;
  TWMAEncoderOptions options;
  options.sampleRate = GetAreaInt(record.area, kSampleRate);
  options.bitRate = GetAreaInt(record.area, kBitRate);
  options.channels = GetAreaInt(record.area, kChannels);
  options.useDrm = GetAreaInt(record.area, kUseDrm);
  options.allowReplay = GetAreaInt(record.area, kAllowPlay);
  options.allowTransfer = GetAreaInt(record.area, kAllowTransfer);
  options.allowCopy = GetAreaInt(record.area, kAllowCopy);
  return options;
}

void RegisterEncoderOptionsContext() {
  static CEncoderOptionsContext context;
  SetEncoderOptionsContext(&context);
}
