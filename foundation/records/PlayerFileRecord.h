#pragma once
// Byte offsets of the player file record: the 1,328-byte flat form of a
// media-file record kept by the player, play lists and the clipboard. All
// integers little-endian; texts zero-terminated in fixed fields.

namespace PlayerFileRecord {

constexpr int Size = 1328;
constexpr int DisplayName = 0;       // char[260]
constexpr int FullPath = 260;        // char[260]
constexpr int VolumeLabel = 520;     // char[32]
constexpr int VolumeSerial = 552;    // uint32
constexpr int FileSystemName = 572;  // char[8]
constexpr int Type = 580;            // int32
constexpr int ListTitle = 584;       // char[260]
constexpr int LengthMs = 844;        // int32
constexpr int TagBlock = 848;        // 132 bytes
constexpr int Loudness = 984;        // float32
constexpr int PlayFlags = 988;       // uint32
constexpr int Tempo = 992;           // float64
constexpr int StreamStart = 1000;    // int32, samples
constexpr int StreamEnd = 1004;      // int32, samples
constexpr int PhysicalPath = 1008;   // char[260]
constexpr int BitRate = 1280;        // float32
constexpr int BitRateType = 1284;    // int32
constexpr int LeadTime = 1288;       // int32, samples
constexpr int MediumFlags = 1292;    // uint32, bit 0 removable
constexpr int PlayerValue = 1296;    // int32
constexpr int RadioStream = 1300;    // int32
constexpr int InMarker = 1304;       // int64, samples
constexpr int EndPosition = 1312;    // int64, samples
constexpr int LengthSamples = 1320;  // int64
constexpr int PathSize = 260;
constexpr int VolumeLabelSize = 32;
constexpr int FileSystemNameSize = 8;

// The fixed text fields (offset, size): each ends with a zero inside its field.
constexpr int TextFields[][2] = {{DisplayName, PathSize},        {FullPath, PathSize},
                                 {VolumeLabel, VolumeLabelSize}, {FileSystemName, FileSystemNameSize},
                                 {ListTitle, PathSize},          {PhysicalPath, PathSize}};

}  // namespace PlayerFileRecord
