#pragma once
// The rest of the interface family a video import module built apart from
// the program implements beside IRVVideoStream: its frame table, its sound,
// the format of its pictures, the host's sources and the host's progress
// window. Like the stream, they are COM-style and their layout is fixed.

#include "platform/base/WinTypes.h"
#include "platform/com/Ole.h"
#include "platform/media/Acm.h"
#include "video/streams/IRVVideoStream.h"

// {8D69F388-7DC9-4DAA-9A35-A5CC3E309887}
constexpr IID IID_IRVVideoData = {0x8D69F388, 0x7DC9, 0x4DAA, {0x9A, 0x35, 0xA5, 0xCC, 0x3E, 0x30, 0x98, 0x87}};
// {AC7C68F2-FF31-42C0-8A59-C44A0DC68A09}
constexpr IID IID_IRVAudioStream = {0xAC7C68F2, 0xFF31, 0x42C0, {0x8A, 0x59, 0xC4, 0x4A, 0x0D, 0xC6, 0x8A, 0x09}};
// {2BD138D9-090E-47EE-9BB7-77FE63150E3B}
constexpr IID IID_IRVVideoOutputFormat = {
    0x2BD138D9, 0x090E, 0x47EE, {0x9B, 0xB7, 0x77, 0xFE, 0x63, 0x15, 0x0E, 0x3B}};
// {165347D2-D3B0-4F28-B055-70780E17801D}
constexpr IID IID_IRVVideoSourceOpen = {0x165347D2, 0xD3B0, 0x4F28, {0xB0, 0x55, 0x70, 0x78, 0x0E, 0x17, 0x80, 0x1D}};
// {A007FC32-48E3-4534-AC9A-3BE33C9634E3}
constexpr IID IID_IRVVideoSourceLink = {0xA007FC32, 0x48E3, 0x4534, {0xAC, 0x9A, 0x3B, 0xE3, 0x3C, 0x96, 0x34, 0xE3}};
// {4C5BC31A-3972-49A4-9B0B-22DC9B953123}
constexpr IID IID_IRVVideoPosition = {0x4C5BC31A, 0x3972, 0x49A4, {0x9B, 0x0B, 0x22, 0xDC, 0x9B, 0x95, 0x31, 0x23}};
// The YUY2 picture format {32595559-0000-0010-8000-00AA00389B71}.
constexpr GUID MEDIASUBTYPE_YUY2 = {0x32595559, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// The MPEG import module's class {56d398df-f37d-4d6d-94cc-8b3ea36c3a39}.
constexpr CLSID CLSID_RVMpegReader = {0x56d398df, 0xf37d, 0x4d6d, {0x94, 0xcc, 0x8b, 0x3e, 0xa3, 0x6c, 0x3a, 0x39}};
// The factory a module hands out for its class.
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

constexpr HRESULT OLE_E_BLANK = static_cast<HRESULT>(0x80040007u);

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// A module's one export: the factory of a class it serves.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID classId, REFIID iid, void** object);

// The frame table exchanged with the host, so that a file opened again needs
// no new table, and the host's progress window.
struct IRVVideoData : IUnknown {
  // A null buffer asks for the size; else `size` must be that size.
  virtual HRESULT GetData(void* buffer, ULONGLONG* size) = 0;
  // A stored table for the next open; with `videoOnly` 0 a double table
  // gives its sound part too.
  virtual HRESULT SetData(const void* block, ULONGLONG size, DWORD videoOnly) = 0;
  virtual HRESULT SetHost(const void* record) = 0;

 protected:
  ~IRVVideoData() = default;
};

// What a module says of the sound it opened.
struct RVAudioStreamInfo {
  DWORD kind = 0;
  DWORD version = 0;
  WAVEFORMATEX format{};
  // The sound was mono and is delivered as stereo.
  DWORD expandedFromMono = 0;
  DWORD bytesPerFrame = 0;
  ULONGLONG totalBytes = 0;
};

struct IRVAudioStream : IUnknown {
  virtual HRESULT AudioReserved1() = 0;
  // Flag 2: mono sound is announced as expanded to stereo.
  virtual HRESULT OpenAudio(LPCSTR path, DWORD value, DWORD flags, DWORD reserved) = 0;
  virtual HRESULT CloseAudio() = 0;
  virtual HRESULT GetAudioInfo(RVAudioStreamInfo* info) = 0;
  virtual HRESULT AudioReserved2(DWORD value) = 0;
  virtual HRESULT AudioReserved3() = 0;
  // Fills `bytes` bytes of 16-bit samples from sample `position` on.
  virtual HRESULT ReadAudio(LONGLONG position, void* buffer, DWORD bytes, DWORD* written) = 0;
  virtual HRESULT AudioReserved4() = 0;

 protected:
  ~IRVAudioStream() = default;
};

struct IRVVideoOutputFormat : IUnknown {
  // Flag bit 0: take `subtype` (RGB24 or YUY2); bit 3 with YUY2: rows twice
  // `width` wide.
  virtual HRESULT SetOutputFormat(GUID subtype, LONG width, DWORD flags) = 0;

 protected:
  ~IRVVideoOutputFormat() = default;
};

struct IRVVideoSourceOpen : IUnknown {
  virtual HRESULT OpenFromSource(IUnknown* source) = 0;

 protected:
  ~IRVVideoSourceOpen() = default;
};

struct IRVVideoSourceLink : IUnknown {
  virtual HRESULT SetSource(IUnknown* source) = 0;
  virtual HRESULT LinkReserved1(DWORD value) = 0;
  virtual HRESULT LinkReserved2(DWORD value) = 0;
  virtual HRESULT LinkReserved3(DWORD a, DWORD b, DWORD c) = 0;

 protected:
  ~IRVVideoSourceLink() = default;
};

struct IRVVideoPosition : IUnknown {
  virtual HRESULT GetCurrentFrame(LONGLONG* frame) = 0;

 protected:
  ~IRVVideoPosition() = default;
};
