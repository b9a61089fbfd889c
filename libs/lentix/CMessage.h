#pragma once
// A small typed byte coding: a sender appends typed items to a message, a
// receiver takes them off in the same order. Each exchange returns the
// value both sides end up with, so one member function of an object serves
// saving and loading. Integers are big-endian.
//
// Message: 5 tag bytes, a 4-byte content length C, C - 1 bytes of items,
// the end mark "X". Item: type character, 4-byte length L, L bytes.
// Failures are std::string texts, as the callers catch them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAbstractMsg {
 public:
  virtual ~CAbstractMsg() = default;
  virtual void clear() { m_bytes.clear(); }
  virtual int64_t exchange(int64_t v) = 0;
  virtual uint64_t exchange(uint64_t v) = 0;
  virtual double exchange(double v) = 0;
  virtual float exchange(float v) = 0;
  virtual int32_t exchange(int32_t v) = 0;
  virtual uint32_t exchange(uint32_t v) = 0;
  virtual char exchange(char v) = 0;
  virtual unsigned char exchange(unsigned char v) = 0;
  virtual bool exchange(bool v) = 0;
  virtual std::vector<unsigned char> exchange(const std::vector<unsigned char>& v) = 0;
  virtual std::string exchange(const std::string& v) = 0;
  // The sender copies the block out; the receiver replaces it.
  virtual void exchangeBlock(std::unique_ptr<unsigned char[]>& block, uint32_t& length) = 0;
  virtual void finishHeader(const char* tag) = 0;
  virtual bool checkHeader(const char* tag) = 0;
  virtual void addEndMark() = 0;
  virtual const std::vector<unsigned char>& getBuffer() = 0;
  virtual int setBuffer(const unsigned char* bytes, std::size_t length) = 0;
  virtual std::size_t size() const { return m_bytes.size(); }

 protected:
  std::vector<unsigned char> m_copy;
  std::vector<unsigned char> m_bytes;
};

class CSendMsg : public CAbstractMsg {
 public:
  int64_t exchange(int64_t v) override;
  uint64_t exchange(uint64_t v) override;
  double exchange(double v) override;
  float exchange(float v) override;
  int32_t exchange(int32_t v) override;
  uint32_t exchange(uint32_t v) override;
  char exchange(char v) override;
  unsigned char exchange(unsigned char v) override;
  bool exchange(bool v) override;
  std::vector<unsigned char> exchange(const std::vector<unsigned char>& v) override;
  std::string exchange(const std::string& v) override;
  void exchangeBlock(std::unique_ptr<unsigned char[]>& block, uint32_t& length) override;
  void finishHeader(const char* tag) override;
  bool checkHeader(const char*) override { return false; }
  void addEndMark() override { m_bytes.push_back('X'); }
  const std::vector<unsigned char>& getBuffer() override;
  int setBuffer(const unsigned char*, std::size_t) override;

 private:
  void item(char type, const void* payload, uint32_t length);
  void number(char type, uint64_t value, int bytes);
};

class CReceiveMsg : public CAbstractMsg {
 public:
  int64_t exchange(int64_t v) override;
  uint64_t exchange(uint64_t v) override;
  double exchange(double v) override;
  float exchange(float v) override;
  int32_t exchange(int32_t v) override;
  uint32_t exchange(uint32_t v) override;
  char exchange(char v) override;
  unsigned char exchange(unsigned char v) override;
  bool exchange(bool v) override;
  std::vector<unsigned char> exchange(const std::vector<unsigned char>& v) override;
  std::string exchange(const std::string& v) override;
  void exchangeBlock(std::unique_ptr<unsigned char[]>& block, uint32_t& length) override;
  void finishHeader(const char*) override {}
  bool checkHeader(const char* tag) override;
  void addEndMark() override {}
  const std::vector<unsigned char>& getBuffer() override;
  int setBuffer(const unsigned char* bytes, std::size_t length) override;
  std::size_t position() const { return m_position; }
  // Bytes from the reading position to the message's end, the end mark
  // included; a reader that needs an item of n bytes checks n + 1 first.
  std::size_t remaining() const { return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0; }
  bool atEndMark() const { return m_position < m_bytes.size() && m_bytes[m_position] == 'X'; }

 private:
  struct Item {
    char type;
    const unsigned char* payload;
    uint32_t length;
  };
  // The next item, or false at the end mark or the message's end. An item
  // whose header or payload would run past the message is refused.
  bool next(Item& item);
  // An integer item, sign-extended from its own width.
  bool integer(int64_t& value);

  std::size_t m_position = 0;
};

// The base of objects that travel as messages, tagged with 5 bytes.
class CMessageObject {
 public:
  explicit CMessageObject(const char* tag, int32_t replySide = 0);
  virtual ~CMessageObject() = default;
  const std::vector<unsigned char>& encode();
  std::size_t messageSize() const;
  // 0 when the tag matched and the members were read, else 1.
  int decode(const unsigned char* bytes, std::size_t length);

 protected:
  virtual void prepare() {}
  virtual void exchangeRequest(CAbstractMsg& message) = 0;
  virtual void exchangeReply(CAbstractMsg& message) = 0;

 private:
  int32_t m_replySide;
  std::unique_ptr<CAbstractMsg> m_message;
  char m_tag[8] = {};
};
