// Clocks: a monotonic millisecond clock for timing and UTC for time stamps.
#pragma once
#include <cstdint>

// Milliseconds since the first reading in this process; never goes backwards (unless a test
// installs a clock that does).
int64_t PLAT_MonotonicMillis();

// Tests steer time by installing their own millisecond source (null restores
// the real clock).
typedef int64_t (*PLAT_ClockSource)();
void PLAT_SetClockSource(PLAT_ClockSource source);

struct PLAT_UtcTime {
  int year, month, day;         // 1-based month and day
  int hour, minute, second;
  int millisecond;
};

// The current UTC date and time, read once.
PLAT_UtcTime PLAT_GetUtcTime();
typedef PLAT_UtcTime (*PLAT_UtcSource)();
void PLAT_SetUtcSource(PLAT_UtcSource source);
