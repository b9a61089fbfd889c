#pragma once
// The named float settings of an audio effect. Each has an identifier that
// is unique within its effect, a range, a default and a user value that the
// settings files keep beside the value.

#include <cstdint>
#include <string>

class CAudioParameter {
 public:
  enum : uint32_t {
    // Left out of the settings files.
    kNotStored = 0x01,
    // Changes notify the effect even while it is switched off.
    kNotifyWhenOff = 0x04,
  };

  CAudioParameter(int identifier, const char* name, int ownerIdentifier, uint32_t flags)
      : m_name(name ? name : ""), m_identifier(identifier), m_ownerIdentifier(ownerIdentifier), m_flags(flags) {}
  virtual ~CAudioParameter() = default;

  const char* GetName() const { return m_name.c_str(); }
  int GetIdentifier() const { return m_identifier; }
  int GetOwnerIdentifier() const { return m_ownerIdentifier; }
  uint32_t GetFlags() const { return m_flags; }

 private:
  std::string m_name;
  int m_identifier;
  int m_ownerIdentifier;
  uint32_t m_flags;
};

// A scalar setting: one float within [minimum, maximum].
class CAudioScalarParameter : public CAudioParameter {
 public:
  CAudioScalarParameter(int identifier, const char* name, int ownerIdentifier, float lowest, float highest,
                        float initial, uint32_t flags)
      : CAudioParameter(identifier, name, ownerIdentifier, flags),
        maximum(highest),
        minimum(lowest),
        defaultValue(initial),
        value(initial) {}

  float maximum;
  float minimum;
  float defaultValue;
  float value;
  int32_t userValue = -1;
  int32_t reserved = -1;
};

// A block of bytes or text an effect may hold beside its scalars, written by
// SetParameterText. No effect of this program declares one, so the effects
// keep no list of them.
class CAudioParameterBuffer : public CAudioParameter {
 public:
  using CAudioParameter::CAudioParameter;
  std::string data;
};
