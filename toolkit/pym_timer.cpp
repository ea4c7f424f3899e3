/*
 * Hands out game ticks at a set rate from a millisecond clock, and takes and compares UTC time
 * stamps. PYM_ResetFrameTimer must run before the first PYM_FrameTimerTick, which works from the
 * previous reading. Each true result stands for one tick, so a caller asks again to catch up.
 */
#include "toolkit/pym_timer.h"

#include <cstdlib>

#include "platform/plat_clock.h"

int PYM_TicksPerSecond = 45;

void PYM_SetGameSpeed(int ticksPerSecond) { PYM_TicksPerSecond = ticksPerSecond; }

void PYM_ResetFrameTimer(PYM_FrameTimer* timer) {
  timer->last = PLAT_MonotonicMillis();
  timer->accumulated = 0.0;
  timer->consumed = 0.0;
}

bool PYM_FrameTimerTick(PYM_FrameTimer* timer) {
  int64_t now = PLAT_MonotonicMillis();
  timer->accumulated += (double)(now - timer->last) / 1000.0 * PYM_TicksPerSecond;
  timer->last = now;
  if (timer->consumed > timer->accumulated) PYM_ResetFrameTimer(timer);
  double pending = timer->accumulated - timer->consumed;
  // At 45 ticks a second, 100 ms earn 4.5 ticks: four calls in a row return true and the fifth,
  // with 0.5 left, false.
  if (pending <= 1.0) return false;
  // A long stall is not replayed: 200 ms earn 9 ticks, but the backlog is dropped and one tick is
  // given.
  if (pending > 5.0) {
    PYM_ResetFrameTimer(timer);
    return true;
  }
  timer->consumed += 1.0;
  return true;
}

void PYM_GetTimeStamp(PYM_TimeStamp* stamp) {
  PLAT_UtcTime t = PLAT_GetUtcTime();
  stamp->hundredths = (uint8_t)(t.millisecond / 10);
  stamp->day = (uint8_t)t.day;
  stamp->month = (uint8_t)t.month;
  stamp->year = (uint16_t)t.year;
  stamp->hour = (uint8_t)t.hour;
  stamp->minute = (uint8_t)t.minute;
  stamp->second = (uint8_t)t.second;
}

int PYM_StampToHundredths(const PYM_TimeStamp* stamp) {
  return ((stamp->hour * 60 + stamp->minute) * 60 + stamp->second) * 100 + stamp->hundredths;
}

// The stamp moves to now only when enough time has passed, so repeated calls measure from the last
// success. Only the time of day is compared, not the date.
int PYM_TimeElapsed(PYM_TimeStamp* stamp, int hundredths) {
  PYM_TimeStamp now;
  PYM_GetTimeStamp(&now);
  int d = abs(PYM_StampToHundredths(&now) - PYM_StampToHundredths(stamp));
  if (d < hundredths) return 0;
  *stamp = now;
  return 1;
}

int PYM_GetFlashPhase(int) { return 0; }
