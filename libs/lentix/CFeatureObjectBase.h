#pragma once
// One named descriptor track: a matrix whose rows are time steps (or items)
// and whose columns are the descriptor's dimensions, with a kind, a time
// resolution and free parameters. CFeatureObject<T> implements it for
// float, unsigned char and unsigned int elements.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

struct SFeatureMatrixView {
  const char* elementType;
  uint32_t rows;
  uint32_t cols;
  const void* data;
};

class CFeatureObjectBase {
 public:
  virtual ~CFeatureObjectBase() = default;

  // Clears, decodes one encoding, then takes the settings out of the
  // parameters; returns the bytes consumed.
  virtual std::size_t readFromBuffer(const unsigned char* bytes, std::size_t length) = 0;
  // Returns the bytes written, always streamSize().
  virtual std::size_t writeToBuffer(unsigned char* out, std::size_t capacity) = 0;
  virtual std::size_t streamSize() = 0;
  virtual void storeSettings() = 0;
  virtual unsigned getDurationMs() const = 0;
  virtual bool isEmpty() const = 0;
  virtual SFeatureMatrixView getMatrixView() const = 0;
  virtual const std::string& getName() const = 0;
  virtual const std::string& getElementType() const = 0;
  // Both 0: a full copy; otherwise an excerpt of the rows.
  virtual std::unique_ptr<CFeatureObjectBase> createCopy(unsigned skipMs, unsigned durationMs) const = 0;
  virtual unsigned skipMs(unsigned ms) = 0;
  virtual uint32_t append(const CFeatureObjectBase& other) = 0;
  virtual uint32_t reserveRows(unsigned extraRows) = 0;
  virtual int16_t getKind() const = 0;
  virtual void printParameters(std::ostream& out) = 0;
  virtual float getMsPerRow() const = 0;
  virtual void clear() = 0;
  virtual void setIntParam(const std::string& name, int32_t value) = 0;
  virtual void setFloatParam(const std::string& name, float value) = 0;
  virtual void setStringParam(const std::string& name, const std::string& value) = 0;
  virtual bool getIntParam(int32_t& value, const std::string& name, bool remove) = 0;
  virtual bool getFloatParam(float& value, const std::string& name, bool remove) = 0;
  virtual bool getStringParam(std::string& value, const std::string& name, bool remove) = 0;
};
