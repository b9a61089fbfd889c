#pragma once
// The encoder settings record that describes the output of every
// conversion, recording and export: an encoder type and a 320-byte area
// whose layout depends on the type. The area is the byte image that the
// settings store keeps, so its fields are read and written little-endian at
// fixed offsets, never through a struct laid over it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct TEncoderSettings {
  static constexpr int kAreaSize = 320;
  static constexpr int kRecordSize = 4 + kAreaSize;

  DWORD type = 0;
  BYTE area[kAreaSize] = {};

  // The 324-byte stored form and back.
  std::array<BYTE, kRecordSize> ToBytes() const;
  static TEncoderSettings FromBytes(const BYTE* bytes);
};

// Encoder type numbers.
enum : DWORD {
  kEncoderNone = 0,
  kEncoderWave = 1,
  kEncoderBlade = 4,
  kEncoderLame = 5,
  kEncoderGogo = 6,
  kEncoderQH = 7,
  kEncoderMSAudio = 8,
  kEncoderOggVorbis = 9,
  kEncoderPicture = 12,
  kEncoderACM = 13,
  kEncoderTypeCount = 19,
};

// Little-endian fields of an area.
int32_t GetAreaInt(const BYTE* area, int offset);
void SetAreaInt(BYTE* area, int offset, int32_t value);
float GetAreaFloat(const BYTE* area, int offset);
void SetAreaFloat(BYTE* area, int offset, float value);

// Offsets of the areas' fields.
namespace lame_area {
enum : int {
  kSampleRate = 0, kBitRate = 4, kMode = 8, kMaxBitRate = 12, kPrivate = 16, kCrc = 20, kCopyright = 24,
  kOriginal = 28, kVbrKind = 32, kVbrHeader = 36, kVbrQuality = 40, kAverageBitRate = 44, kNoReservoir = 48,
};
}
namespace gogo_area {
enum : int { kSampleRate = 0, kBitRate = 4, kReserved = 8, kMode = 12, kPsycho = 16, kLowPass = 20, kEmphasis = 24,
             kVbr = 28, kVbrQuality = 32 };
}
namespace qh_area {
enum : int { kMode = 0, kPadding = 4, kOptions = 8, kVbr = 12, kQuality = 13, kBitRate = 16, kChannels = 20,
             kSampleRate = 24 };
}
namespace wma_area {
enum : int { kSampleRate = 0, kBitRate = 4, kChannels = 8, kUseDrm = 12, kAllowPlay = 16, kAllowTransfer = 20,
             kAllowCopy = 24 };
}
namespace ogg_area {
enum : int { kMinBitRate = 0, kMaxBitRate = 4, kNominalBitRate = 8, kByQuality = 12, kQuality = 16 };
}
// The picture export's record (type 12): what a conversion copies into its
// picture request. A preset profile (0: none) fixes the export dialog to
// that profile.
namespace picture_area {
enum : int {
  kConvertFormat = 0, kApplyEdits = 4, kOverwrite = 8, kCopySideFile = 12, kResize = 16, kEnlarge = 20,
  kWidth = 24, kHeight = 28, kJpegQuality = 32, kDrawComment = 36, kDisplayGamma = 40, kSlideshow = 44,
  kOption40 = 48, kExtension = 56, kExtensionSize = 248, kPresetProfile = 308, kOption200 = 312, kKeepName = 316,
};
}
namespace acm_area {
enum : int { kSource = 0, kDestination = 18, kDestinationSize = 274, kDriver = 292, kPcmDriver = 296,
             kUncompressed = 300, kNoFormatLine = 301, kBitRate = 304 };
}

// Fills the record for the type: stored settings of the current context
// where there are any, else the type's defaults.
void InitEncoderSettings(DWORD type, TEncoderSettings* record, bool codecDefault);
// 1 for the types that have bit rates (their rule applied), else 0.
int SetEncoderBitRate(DWORD rate, TEncoderSettings* record);
DWORD GetEncoderBitRate(const TEncoderSettings* record);
int GetEncoderBitRateCount(DWORD type);
DWORD GetEncoderBitRateAt(DWORD type, int index);
DWORD GetEncoderBitRateText(DWORD type, int index, CString& text);
int GetEncoderDisplayName(CString& text, DWORD type);
// The output extension without the dot; empty for none.
CString GetEncoderFileExtension(const TEncoderSettings* record);
bool GetStoredSettingsKey(DWORD type, DWORD* size, CString* key);

// The program-wide current ACM bit rate.
DWORD GetCurrentACMBitRate();
void SetCurrentACMBitRate(DWORD rate);
