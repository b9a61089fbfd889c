#pragma once
// The base of every real-time picture effect. An effect owns bits of the
// effect mask; its named parameters live in its own members and can be
// overridden for one frame from a parameter set. Construction registers the
// effect in the process-wide effect list, destruction removes it.

#include <cstdint>
#include <memory>
#include <vector>

#include "effects/core/CEffectMask.h"
#include "effects/core/CEffectParamValue.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVidParam;

// The record most effects are built from.
struct CVidEffDescriptor {
  CEffectMask identity;
  const char* name = "";
  const char* category = "";
  CEffectMask second;
  // 0 keeps the running index.
  int32_t indexOverride = 0;
};

struct CVidEffParamNode {
  CEffectParamValue value;  // holds the default
  void* live = nullptr;     // the member variable, 4 or 8 bytes by type
  CString name;
  CString description;
};

class CVidEff {
 public:
  CVidEff();
  explicit CVidEff(CVidEffDescriptor descriptor);
  virtual ~CVidEff();
  CVidEff(const CVidEff&) = delete;
  CVidEff& operator=(const CVidEff&) = delete;

  // `frame`: a 24-bit bottom-up DIB pixel block of `size` bytes.
  virtual void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) = 0;
  virtual void OnTriggerOn(void* argument);
  virtual void OnTriggerOff(void* argument);
  virtual int GetIndex() const { return m_index; }
  virtual void SetParam(const CEffectParamValue* value);
  virtual void ResetParams();
  virtual int GetParamCount() const { return static_cast<int>(m_params.size()); }
  virtual int GetParamInfo(int id, CEffectParamValue* value, CString* name, CString* description) const;

  CEffectMask GetIdentity() const { return m_identity; }
  CEffectMask GetGroupMask() const { return m_groupMask; }
  CEffectMask GetExclusionMask() const { return m_exclusion; }
  CString GetCategory() const { return m_category; }
  const CString& GetName() const { return m_name; }
  void GetEnvelope(int32_t& attack, int32_t& decay, int32_t& sustain, int32_t& release) const;
  void SetEnvelope(int32_t attack, int32_t decay, int32_t sustain, int32_t release);

 protected:
  // Adds a parameter whose live value is `member` (4 bytes for types 1, 2
  // and 4, 8 for 3 and 5); its current value becomes the default. An id of
  // -1 numbers it by the parameter count.
  void AddParam(int32_t type, void* member, const char* name, const char* description, int32_t id = -1);
  // For effects built by default construction: takes identity, name,
  // category and exclusion mask as they stand, own bit included.
  void AdoptEntry(const CVidEffDescriptor& entry);

  CEffectMask m_identity;
  CString m_name;
  CEffectMask m_groupMask;
  CString m_category;
  CEffectMask m_exclusion;
  int32_t m_index = 0;
  int32_t m_attack = 0;
  int32_t m_decay = 3000;
  int32_t m_sustain = 0;
  int32_t m_release = 500;

 private:
  // Newest first.
  std::vector<std::unique_ptr<CVidEffParamNode>> m_params;
};
