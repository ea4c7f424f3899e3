/*
 * Reads the POSIX clocks for elapsed time and for the UTC date, unless an installed source answers
 * instead.
 */
#include "platform/plat_clock.h"

#include <ctime>

static PLAT_ClockSource clockSource = nullptr;
static PLAT_UtcSource utcSource = nullptr;

int64_t PLAT_MonotonicMillis() {
  if (clockSource) return clockSource();
  static int64_t start = -1;
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  int64_t now = (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
  // The first real reading becomes zero: with CLOCK_MONOTONIC at 5000 ms it returns 0, then 250 at
  // 5250.
  if (start < 0) start = now;
  return now - start;
}

void PLAT_SetClockSource(PLAT_ClockSource source) { clockSource = source; }

PLAT_UtcTime PLAT_GetUtcTime() {
  if (utcSource) return utcSource();
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  time_t secs = ts.tv_sec;
  gmtime_r(&secs, &t);
  PLAT_UtcTime u;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  u.year = t.tm_year + 1900;
  u.month = t.tm_mon + 1;
  u.day = t.tm_mday;
  u.hour = t.tm_hour;
  u.minute = t.tm_min;
  u.second = t.tm_sec;
  u.millisecond = (int)(ts.tv_nsec / 1000000);
  return u;
}

void PLAT_SetUtcSource(PLAT_UtcSource source) { utcSource = source; }
