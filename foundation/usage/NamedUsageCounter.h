#pragma once
// The usage counters a subsystem names as it counts: one accumulating
// counter per category and name, made on first use and kept for the run.

class CCRMInt;

CCRMInt& NamedUsageCounter(unsigned category, const char* name);
