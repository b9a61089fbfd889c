#pragma once
// The older audio-signature layout: a header chunk ("VQRL", a version or a
// length, then the sub chunks "VERS", "INFO", "TUID", "FPAR" and one
// "FEAT" holding a matrix buffer), followed for versions 0 to 3 by "META"
// chunks and ID3v2 tags. Every length is checked against the bytes given.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/lentix/CMetaVec.h"

class IRsaObject;

struct FeatPara {
  float lowerFrequency = 250.0f;
  float upperFrequency = 4000.0f;
  int32_t sr = 32;
};

class CLegacyStream {
 public:
  // False (after a line on standard error) when the stream cannot be
  // parsed or, with a verifier that can verify, its "dsig" signature
  // fails; a second "FPAR" throws FeatureObjException.
  bool parse(const unsigned char* bytes, std::size_t length, bool fromStream, IRsaObject* verifier = nullptr);

  int version() const { return m_version; }
  const std::string& versionText() const { return m_versionText; }
  const std::string* info() const { return m_hasInfo ? &m_info : nullptr; }
  uint64_t tuid() const { return m_tuid; }
  const FeatPara& featPara() const { return m_featPara; }
  const std::vector<std::vector<unsigned char>>& dataChunks() const { return m_data; }
  const CMetaVec& frames() const { return m_frames; }

 private:
  bool parseHeader(const unsigned char* bytes, std::size_t length, std::size_t& end);
  void parseTopLevel(const unsigned char* bytes, std::size_t length, std::size_t pos, bool fromStream);
  bool verify(IRsaObject& verifier) const;

  int m_version = 0;
  std::string m_versionText;
  bool m_hasVersion = false;
  std::string m_info;
  bool m_hasInfo = false;
  uint64_t m_tuid = 0;
  FeatPara m_featPara;
  bool m_hasFeatPara = false;
  std::vector<std::vector<unsigned char>> m_data;
  CMetaVec m_frames;
};
