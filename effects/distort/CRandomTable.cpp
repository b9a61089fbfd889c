/*
 * Fills a table with noise once, then serves it through a window of 512 values that jumps to a
 * random offset whenever it runs out.
 */
#include "effects/distort/CRandomTable.h"

#include "platform/kernel/Time.h"

CRandomTable::CRandomTable() : m_engine(static_cast<std::minstd_rand::result_type>(timeGetTime()) | 1u) {
  for (float& value : m_values) value = static_cast<float>(Rand()) * (2.0f / 32767.0f) - 1.0f;
  for (int32_t& raw : m_raw) raw = Rand();
}

int CRandomTable::Rand() { return static_cast<int>(m_engine() % 32768u); }

float CRandomTable::Next() {
  if (++m_counter >= 512) {
    m_counter = 0;
    // The offset is 0 to 512, so the highest index is 512 + 511 = 1023, the table's last.
    m_offset = static_cast<int>(static_cast<float>(Rand()) * (1.0f / 32767.0f) * 512.0f);
  }
  return m_values[m_offset + m_counter];
}

CRandomTable& CRandomTable::Shared() {
  static CRandomTable table;
  return table;
}
