// Logic-tick timing and hundredth-of-a-second time stamps.
#pragma once
#include <cstdint>

extern int PYM_TicksPerSecond;

struct PYM_FrameTimer {
  // Doubles and a 64-bit clock keep the tick rate exact over weeks of play.
  int64_t last;        // clock at the previous reading, milliseconds
  double accumulated;  // ticks earned since the last reset
  double consumed;     // ticks handed out since the last reset
};

struct PYM_TimeStamp {
  uint8_t day, month;
  uint16_t year;
  uint8_t hour, minute, second, hundredths;
};

void PYM_SetGameSpeed(int ticksPerSecond);
void PYM_ResetFrameTimer(PYM_FrameTimer* timer);
bool PYM_FrameTimerTick(PYM_FrameTimer* timer);
void PYM_GetTimeStamp(PYM_TimeStamp* stamp);
int PYM_StampToHundredths(const PYM_TimeStamp* stamp);
int PYM_TimeElapsed(PYM_TimeStamp* stamp, int hundredths);
int PYM_GetFlashPhase(int n);
