#pragma once
// Result codes of the database access library (unsigned 32-bit values).

#include <cstdint>

namespace rvdba {

inline constexpr uint32_t RVDB_OK = 0;
inline constexpr uint32_t RVDB_S_NO_TRANSACTION = 3;       // Commit found nothing started
inline constexpr uint32_t RVDB_S_NAME_SHORTENED = 4;       // category name cut to 179 bytes
inline constexpr uint32_t RVDB_S_ALREADY_EXISTS = 5;       // category existed, left unchanged
inline constexpr uint32_t RVDB_E_FAIL = 0x80000000;        // unresolved failure; also "no value"
inline constexpr uint32_t RVDB_E_DB_FOLDER = 0x80000001;
inline constexpr uint32_t RVDB_E_SERVICE_START = 0x80000003;
inline constexpr uint32_t RVDB_E_NOT_SUPPORTED = 0x80000004;
inline constexpr uint32_t RVDB_E_OUTOFMEMORY = 0x80000006;
inline constexpr uint32_t RVDB_E_REGISTRY_ACCESS = 0x80000009;
inline constexpr uint32_t RVDB_E_FOLDER_ACCESS = 0x8000000a;
inline constexpr uint32_t RVDB_E_INVALIDARG = 0x8000000b;
inline constexpr uint32_t RVDB_E_SERVER_TIMEOUT = 0x8000000e;
inline constexpr uint32_t RVDB_E_EXISTS = 0x8000000f;      // a unique key rejected the statement
inline constexpr uint32_t RVDB_E_LOCK_TIMEOUT = 0x80000011;
inline constexpr uint32_t RVDB_E_SHARING = 0x80000012;
inline constexpr uint32_t RVDB_E_ENGINE_336330797 = 0x80000013;
inline constexpr uint32_t RVDB_E_NO_DRIVE = 0x80000014;
inline constexpr uint32_t RVDB_E_NOT_NETWORK = 0x80000015;
inline constexpr uint32_t RVDB_E_EXCLUDED = 0x80000016;    // "parent directory is excluded from DB!"
inline constexpr uint32_t RVDB_E_UNREACHABLE = 0x80000017;
inline constexpr uint32_t RVDB_E_NO_DIRECTORY = 0x80000018;
inline constexpr uint32_t RVDB_E_SERVICE_ENABLE = 0x80000019;
inline constexpr uint32_t RVDB_E_SERVICE_OPEN = 0x80000020;
inline constexpr uint32_t RVDB_E_NO_FACE_REGION = 0x80000021;
inline constexpr uint32_t RVDB_E_COLLATION_NOT_FOUND = 0x80000022;
inline constexpr uint32_t RVDB_E_NO_COLLATION_FOR_CP = 0x80000023;
inline constexpr uint32_t RVDB_E_SERVER_ACCESS = 0x80000024;
inline constexpr uint32_t RVDB_E_SERVICE_CONFIG = 0x80000025;

// Engine codes the library itself looks at.
inline constexpr int32_t RVDB_ENGINE_DEADLOCK = 335544336;       // update conflict under NOWAIT
inline constexpr int32_t RVDB_ENGINE_LOCK_CONFLICT = 335544345;
inline constexpr int32_t RVDB_ENGINE_UPDATE_CONFLICT = 335544451;
inline constexpr int32_t RVDB_ENGINE_CONCURRENT_TX = 335544878;
inline constexpr int32_t RVDB_ENGINE_DSQL_ERROR = 335544569;
inline constexpr int32_t RVDB_ENGINE_TABLE_UNKNOWN = 335544580;
inline constexpr int32_t RVDB_ENGINE_UNIQUE_KEY = 335544665;
inline constexpr int32_t RVDB_ENGINE_NO_DUP = 335544349;

// Codes with the top bit set are failures.
inline constexpr bool IsNegative(uint32_t code) { return (code & 0x80000000u) != 0; }

}  // namespace rvdba
