#include <gtest/gtest.h>

#include <string>

#include "platform/plat_clock.h"
#include "toolkit/pym_timer.h"

static int64_t nowMs = 0;
static int64_t FakeClock() { return nowMs; }

class FrameTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    nowMs = 100000;
    PLAT_SetClockSource(FakeClock);
    PYM_SetGameSpeed(45);
    PYM_ResetFrameTimer(&timer);
  }
  void TearDown() override { PLAT_SetClockSource(nullptr); }
  PYM_FrameTimer timer;
};

TEST_F(FrameTimer, SteadyFramesGiveTheTickRate) {
  int ticks = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    nowMs += 10;  // 100 frames a second
    if (PYM_FrameTimerTick(&timer)) ++ticks;
  }
  // 10 s at 45 a second, less the one tick always held back.
  EXPECT_GE(ticks, 448);
  EXPECT_LE(ticks, 450);
}

TEST_F(FrameTimer, SlowFramesGiveOneTickEach) {
  int ticks = 0;
  for (int frame = 0; frame < 100; ++frame) {
    nowMs += 50;  // 20 frames a second, slower than the ticks
    if (PYM_FrameTimerTick(&timer)) ++ticks;
  }
  EXPECT_GE(ticks, 98);  // logic slows down with the frames
  EXPECT_LE(ticks, 100);
}

TEST_F(FrameTimer, LongPauseDropsTheBacklog) {
  nowMs += 1000;  // 45 ticks pending
  EXPECT_TRUE(PYM_FrameTimerTick(&timer));
  EXPECT_EQ(timer.accumulated, 0.0);  // reset
  nowMs += 22;    // just under one tick
  EXPECT_FALSE(PYM_FrameTimerTick(&timer));
  nowMs += 22;    // 44 ms: a little under two ticks earned, more than one pending
  EXPECT_TRUE(PYM_FrameTimerTick(&timer));
}

TEST_F(FrameTimer, ExactlyOnePendingIsNotATick) {
  PYM_SetGameSpeed(50);  // 20 ms a tick: whole numbers all the way
  PYM_ResetFrameTimer(&timer);
  nowMs += 20;
  EXPECT_FALSE(PYM_FrameTimerTick(&timer));  // exactly 1.0 pending
  nowMs += 1;
  EXPECT_TRUE(PYM_FrameTimerTick(&timer));
  EXPECT_EQ(timer.consumed, 1.0);
}

TEST_F(FrameTimer, ClockGoingBackwardsResets) {
  nowMs += 60;
  EXPECT_TRUE(PYM_FrameTimerTick(&timer));
  nowMs -= 5000;
  EXPECT_FALSE(PYM_FrameTimerTick(&timer));
  EXPECT_EQ(timer.consumed, 0.0);
  EXPECT_EQ(timer.accumulated, 0.0);
  nowMs += 60;
  EXPECT_TRUE(PYM_FrameTimerTick(&timer));
}

// Ticks in one hour of steady 100 frames a second, starting after long play:
// the timer stands as a run of that many hours leaves it (everything earned
// handed out), then runs an hour on the injected clock.
TEST_F(FrameTimer, TickRateHoldsOverAWeek) {
  struct Row { int hour; } rows[] = {{0}, {10}, {50}, {170}};
  for (const Row& row : rows) {
    nowMs = 100000 + (int64_t)row.hour * 3600 * 1000;
    PYM_ResetFrameTimer(&timer);
    timer.accumulated = timer.consumed = (double)row.hour * 3600 * 45;
    int ticks = 0;
    for (int frame = 0; frame < 360000; ++frame) {
      nowMs += 10;
      if (PYM_FrameTimerTick(&timer)) ++ticks;
    }
    RecordProperty("ticks_hour_" + std::to_string(row.hour), ticks);
    // 45 a second for 3600 s, less the one tick always held back.
    EXPECT_GE(ticks, 3600 * 45 - 1) << "at hour " << row.hour;
    EXPECT_LE(ticks, 3600 * 45) << "at hour " << row.hour;
  }
}

static PLAT_UtcTime fakeUtc;
static PLAT_UtcTime FakeUtc() { return fakeUtc; }

TEST(TimeStamp, FilledFromUtc) {
  fakeUtc = PLAT_UtcTime{2008, 5, 5, 23, 59, 58, 987};
  PLAT_SetUtcSource(FakeUtc);
  PYM_TimeStamp s;
  PYM_GetTimeStamp(&s);
  PLAT_SetUtcSource(nullptr);
  EXPECT_EQ(s.day, 5);
  EXPECT_EQ(s.month, 5);
  EXPECT_EQ(s.year, 2008);
  EXPECT_EQ(s.hour, 23);
  EXPECT_EQ(s.minute, 59);
  EXPECT_EQ(s.second, 58);
  EXPECT_EQ(s.hundredths, 98);
  EXPECT_EQ(PYM_StampToHundredths(&s), ((23 * 60 + 59) * 60 + 58) * 100 + 98);
}

TEST(TimeStamp, ElapsedComparesTheTimeOfDay) {
  PLAT_SetUtcSource(FakeUtc);
  PYM_TimeStamp s;
  fakeUtc = PLAT_UtcTime{2008, 5, 5, 23, 59, 59, 900};  // a tenth before midnight
  PYM_GetTimeStamp(&s);
  fakeUtc = PLAT_UtcTime{2008, 5, 6, 0, 0, 0, 50};  // a twentieth after it
  EXPECT_EQ(PYM_TimeElapsed(&s, 20), 1);  // nearly a whole day apart by the clock
  EXPECT_EQ(s.day, 6);                    // renewed

  fakeUtc = PLAT_UtcTime{2008, 5, 6, 0, 0, 0, 150};
  EXPECT_EQ(PYM_TimeElapsed(&s, 20), 0);  // ten hundredths
  EXPECT_EQ(s.hundredths, 5);             // unchanged
  fakeUtc = PLAT_UtcTime{2008, 5, 6, 0, 0, 0, 250};
  EXPECT_EQ(PYM_TimeElapsed(&s, 20), 1);
  EXPECT_EQ(s.hundredths, 25);

  EXPECT_EQ(PYM_TimeElapsed(&s, 0), 1);  // a count of 0 always passes
  PLAT_SetUtcSource(nullptr);
}
