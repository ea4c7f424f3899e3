// Widget rules that need no screen: hotkeys, key names, focus, edit-box
// keys, sliders, text helpers, number entry, angle steps and colours.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolkit/pym_button.h"
#include "toolkit/pym_colourvalue.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_editbox.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_keynames.h"
#include "toolkit/pym_slider.h"
#include "toolkit/pym_strings.h"

namespace {

// Gives each test a blank fake input and an empty focus table. The toolkit works on the fixture's
// own object through the pointer, so a test changes input by writing to fake, and TearDown must
// unhook it before the fixture is destroyed.
class WithFakeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = PYM_FakeInput();
    PYM_SetFakeInput(&fake);
    PYM_ResetFocus();
  }
  void TearDown() override { PYM_SetFakeInput(nullptr); }
  PYM_FakeInput fake;
};

PYM_Texture SomeIcon() {
  PYM_Texture t;
  t.TextureName = 77;  // not the default texture's name
  return t;
}

// ---- hotkeys ---------------------------------------------------------------

using HotkeyTest = WithFakeInput;

// The key state frame by frame ('1' down, '0' up) and the frames that press.
struct HotkeyCase {
  const char* name;
  const char* keyFrames;
  const char* pressedFrames;
};

// In "01000" the key goes down in frame 1 and is up in frame 2, and the press is reported in frame
// 3. In "110100" the key is already down in the first frame, so that hold never counts; only the
// second one, down in frame 3 and up in frame 4, gives a press in frame 5.
TEST_F(HotkeyTest, PressCountsOnceInTheFrameAfterItsRelease) {
  const HotkeyCase cases[] = {
      {"tap", "01000", "00010"},
      {"held at creation", "110100", "000001"},
      {"long press", "0111100", "0000001"},
      {"two taps", "01001000", "00010010"},
      {"held forever", "0111111", "0000000"},
      {"never", "00000", "00000"},
  };
  for (const HotkeyCase& c : cases) {
    // A button remembers the key's progress from frame to frame, so each case needs a new one.
    PYM_Button b;
    ASSERT_TRUE(b.PYM_CreateButtonEx("Go", SomeIcon(), 0, 0, KEY_G, false, nullptr));
    std::string got;
    for (const char* k = c.keyFrames; *k; ++k) {
      // The key state must be set before the update, and UpdateHotkey called once per frame, or
      // the two strings no longer line up.
      fake.keys[KEY_G] = *k == '1';
      got += b.UpdateHotkey() ? '1' : '0';
    }
    EXPECT_EQ(got, c.pressedFrames) << c.name;
  }
}

TEST_F(HotkeyTest, PressEmptiesTheKeyBufferAndNoHotkeyNeverPresses) {
  PYM_Button b;
  ASSERT_TRUE(b.PYM_CreateButtonEx("Go", SomeIcon(), 0, 0, KEY_G, false, nullptr));
  // A real key also leaves its character in the buffer. An accepted press has to clear it, or the
  // 'g' would be read later as typed text.
  PYM_FakePushKey(&fake, KEY_G << 8 | 'g');
  // Down in frame 1 and up in frame 2 puts the press in frame 3, the last one, so the final value
  // of pressed is the one that counts.
  const bool frames[] = {false, true, false, false};
  bool pressed = false;
  for (bool down : frames) {
    fake.keys[KEY_G] = down;
    pressed = b.UpdateHotkey();
  }
  EXPECT_TRUE(pressed);
  EXPECT_EQ(fake.keyCount, 0);

  PYM_Button none;
  ASSERT_TRUE(none.PYM_CreateButtonEx("None", SomeIcon(), 0, 0, -1, false, nullptr));
  EXPECT_EQ(none.keyName, "");
  for (int i = 0; i < 4; ++i) {
    // Switches the whole keyboard up and down, so that no key at all can act as the hotkey of a
    // button created with -1.
    for (bool& k : fake.keys) k = (i % 2) == 1;
    EXPECT_FALSE(none.UpdateHotkey());
  }
}

TEST(Button, CreateFillsTypeSizeAndKeyName) {
  PYM_Button b;
  ASSERT_TRUE(b.PYM_CreateButtonEx("Save", SomeIcon(), 5, 6, KEY_S, false, "ignored"));
  EXPECT_EQ(b.type, PYM_ButtonIcon);
  EXPECT_EQ(b.w, 32);
  EXPECT_EQ(b.h, 32);
  EXPECT_EQ(b.keyName, "S");
  EXPECT_EQ(b.text, "Save");
  // The separator flag wins over the icon, title and hotkey passed with it: the width is 6 instead
  // of 32, and both the text and the key name stay empty.
  PYM_Button s;
  ASSERT_TRUE(s.PYM_CreateButtonEx("Sep", SomeIcon(), 0, 0, KEY_S, true, nullptr));
  EXPECT_EQ(s.type, PYM_ButtonSeparator);
  EXPECT_EQ(s.w, 6);
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.keyName, "");
}

// ---- key names -------------------------------------------------------------

TEST(Strings, DrawableTextShowsEachUndrawableCharacterAsAQuestionMark) {
  const struct {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"plain a\\b.map", "plain a\\b.map"},
      {"niv\xe9" "au.map", "niv?au.map"},         // Latin-1, no UTF-8
      {"caf\xc3\xa9.map", "caf?.map"},            // one character of two bytes
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "??"},    // three and four bytes
      {"end\xc3", "end?"},                        // cut short
      {"\xc0\xaf", "??"},                         // an over-long form
      {"\xed\xa0\x80", "???"},                    // a surrogate
      {"tab\there\x7f", "tab?here?"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PYM_DrawableText(c.bytes), c.shown) << c.shown;
}

TEST(KeyNames, Table) {
  // Codes from 1 up are Allegro scan codes, and -2 to -5 stand for mouse buttons and wheel. Gaps
  // and codes beyond either end give the text "(none)", never null, so callers can draw the result
  // unchecked.
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {-6, "(none)"}, {-5, "Mouse wheel down"}, {-4, "Mouse wheel up"}, {-3, "Mouse 2"},
      {-2, "Mouse 1"}, {-1, "(none)"}, {0, "(none)"}, {1, "A"}, {12, "L"}, {13, "m"}, {14, "N"},
      {26, "Z"}, {27, "0"}, {36, "9"}, {37, "(none)"}, {42, "5 (keypad)"}, {46, "(none)"},
      {47, "F1"}, {58, "F12"}, {59, "Escape"}, {60, "~"}, {61, "(none)"}, {62, "="},
      {63, "Back Space"}, {64, "Tab"}, {65, "{"}, {66, "}"}, {67, "Enter"}, {68, ":"},
      {69, "\""}, {70, "\\"}, {71, "/"}, {72, "Comma"}, {73, "Stop"}, {74, "/"}, {75, "Space"},
      {76, "Insert"}, {77, "Del"}, {78, "Home"}, {79, "End"}, {80, "Page Up"},
      {81, "Page Down"}, {82, "Left Cursor"}, {83, "Right Cursor"}, {84, "Up Cursor"},
      {85, "Down Cursor"}, {86, "(none)"}, {87, "*"}, {88, "-"}, {89, "+"}, {90, "(none)"},
      {91, "(none)"}, {92, "Print Screen"}, {93, "Pause"}, {94, "(none)"}, {114, "(none)"},
      {115, "Left Shift"}, {116, "Right Shift"}, {117, "Left Control"},
      {118, "Right Control"}, {119, "Alt"}, {120, "Alt Gr"}, {121, "Left Win"},
      {122, "Right Win"}, {123, "Menu"}, {124, "Scroll Lock"}, {125, "Num Lock"},
      {126, "Caps Lock"}, {127, "(none)"}, {100000, "(none)"},
  };
  for (const auto& c : cases) EXPECT_STREQ(PYM_GetKeyName(c.code), c.name) << c.code;
}

// ---- focus -----------------------------------------------------------------

TEST(Focus, LowestFreeIdAndExhaustion) {
  // The focus table is global and this test has no fixture, so it must clear what earlier tests
  // left.
  PYM_ResetFocus();
  EXPECT_EQ(PYM_AllocFocus(), 0);
  EXPECT_EQ(PYM_AllocFocus(), 1);
  EXPECT_EQ(PYM_AllocFocus(), 2);
  PYM_FreeFocus(1);
  EXPECT_EQ(PYM_AllocFocus(), 1);  // the hole is filled first
  // Ids 0 to 2 are taken by now; this hands out 3 to 255 and fills the table.
  for (int i = 3; i < 256; ++i) ASSERT_EQ(PYM_AllocFocus(), i);
  // 256 is one past the last id and means that none is free; asking again gives the same answer.
  EXPECT_EQ(PYM_AllocFocus(), 256);
  EXPECT_EQ(PYM_AllocFocus(), 256);
  PYM_ResetFocus();
  EXPECT_EQ(PYM_AllocFocus(), 0);
  EXPECT_EQ(PYM_FocusedId, 0);
}

TEST(Focus, NextMovesUpThenWrapsToTheLowest) {
  const struct {
    // The starting id need not be in use: with 2, 3 and 7 taken, 5 moves on to 7. From 255 there
    // is no higher id, so the search wraps to 1.
    std::vector<int> inUse;
    int from, to;
  } cases[] = {
      {{0, 3, 7}, 0, 3}, {{0, 3, 7}, 3, 7}, {{0, 3, 7}, 7, 0}, {{2, 3, 7}, 5, 7},
      {{2, 3}, 5, 2},  // above all: the lowest below
      {{4}, 4, 4},     // only one box: focus stays
      {{}, 9, 9},      // none in use: unchanged
      {{255, 1}, 255, 1},
  };
  for (const auto& c : cases) {
    PYM_ResetFocus();
    // Written directly, because PYM_AllocFocus fills the lowest hole first and would not leave
    // gaps such as 0, 3, 7.
    for (int id : c.inUse) PYM_FocusTable[id] = true;
    PYM_FocusedId = (uint8_t)c.from;
    PYM_NextFocus();
    EXPECT_EQ(PYM_FocusedId, c.to) << "from " << c.from;
  }
}

TEST(Focus, AnEditBoxWhenAllIdsAreTakenSharesIdZero) {
  PYM_ResetFocus();
  for (int i = 0; i < 256; ++i) PYM_AllocFocus();
  PYM_EditBox box;
  box.Init("", "", 0, 0, 100, 10);
  EXPECT_EQ(box.focusId, 0);
  // The reset left id 0 focused, so a box that shares id 0 has the focus from the start.
  EXPECT_TRUE(box.HasFocus());
  // Empties the full table again, as it outlives this test.
  PYM_ResetFocus();
}

// ---- edit box keys ---------------------------------------------------------

int K(int scancode, int ch = 0) { return scancode << 8 | ch; }

using EditBoxKeys = WithFakeInput;

TEST_F(EditBoxKeys, Sequences) {
  // Keys are in Allegro's readkey form, scan code in the high byte and character in the low one.
  // Backspace carries character 8, which the box must not take for text; the cursor keys carry 0.
  const int left = K(KEY_LEFT), right = K(KEY_RIGHT), back = K(KEY_BACKSPACE, 8);
  const int del = K(KEY_DEL), home = K(KEY_HOME), ins = K(KEY_INSERT);
  const struct {
    const char* name;
    const char* start;
    // The limit leaves one place unused: with 6, "12345" is kept and the '6' and '7' are dropped.
    // With 0 nothing fits, a case where an unsigned limit of length minus one would wrap round to
    // a huge number.
    int maxLength;
    std::vector<int> keys;
    const char* text;
    int caret;
  } cases[] = {
      {"typing", "", 10, {K(KEY_A, 'a'), K(KEY_B, 'B'), K(KEY_1, '1')}, "aB1", 3},
      {"insert after the first", "abc", 10, {left, left, K(KEY_X, 'x')}, "axbc", 2},
      {"backspace at the end", "abc", 10, {back}, "ab", 2},
      {"backspace in the middle", "abc", 10, {left, back}, "ac", 1},
      {"backspace at the start", "abc", 10, {left, left, left, back, back}, "abc", 0},
      {"left stops at 0", "ab", 10, {left, left, left, left}, "ab", 0},
      {"right stops at the end", "ab", 10, {left, right, right, right}, "ab", 2},
      {"full box takes nothing", "abcde", 6, {K(KEY_F, 'f')}, "abcde", 5},
      {"five of max length 6", "", 6, {K(KEY_1, '1'), K(KEY_2, '2'), K(KEY_3, '3'), K(KEY_4, '4'),
                                        K(KEY_5, '5'), K(KEY_6, '6'), K(KEY_7, '7')}, "12345", 5},
      {"keys without a character add nothing", "ab", 10, {del, home, ins, K(KEY_LSHIFT)}, "ab", 2},
      {"max length 0 takes nothing", "", 0, {K(KEY_A, 'a')}, "", 0},
      {"percent sign is a character", "", 10, {K(KEY_5, '%'), K(KEY_D, 'd')}, "%d", 2},
  };
  for (const auto& c : cases) {
    PYM_ResetFocus();
    PYM_EditBox box;
    box.text = c.start;
    // The caret starts behind the last character. In "insert after the first" two lefts take it
    // from 3 to 1, the x goes in at index 1, and the caret ends at 2.
    box.caret = (int)strlen(c.start);
    box.maxLength = (uint16_t)c.maxLength;
    for (int k : c.keys) box.ProcessKey(k);
    EXPECT_EQ(box.text, c.text) << c.name;
    // A std::string would hold a NUL like any other character, so keys with character 0 must be
    // kept out of it.
    EXPECT_EQ(box.text.find('\0'), std::string::npos) << c.name;
    EXPECT_EQ(box.caret, c.caret) << c.name;
  }
}

TEST_F(EditBoxKeys, NavigationAndFunctionKeysGoBackToTheBufferInOrder) {
  PYM_EditBox box;
  box.text = "ab";
  box.caret = 2;
  box.maxLength = 10;
  const int given[] = {K(KEY_ENTER, 13), K(KEY_ESC, 27), K(KEY_F1), K(KEY_F12), K(KEY_PGUP),
                       K(KEY_PGDN), K(KEY_UP), K(KEY_DOWN)};
  for (int k : given) box.ProcessKey(k);
  EXPECT_EQ(box.text, "ab");
  // ProcessKey gets its keys as arguments and the buffer starts empty, so all eight found here
  // were put back by the box, for whoever reads the buffer next.
  ASSERT_EQ(fake.keyCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fake.keyBuffer[i], given[i]) << i;
}

TEST_F(EditBoxKeys, TabMovesTheFocusToTheNextBox) {
  PYM_EditBox a, b;
  a.Init("", "", 0, 0, 50, 10);
  b.Init("", "", 0, 0, 50, 10);
  // The fixture's reset leaves id 0 focused, and a, the first box, is given that id.
  ASSERT_TRUE(a.HasFocus());
  a.ProcessKey(K(KEY_TAB, 9));
  EXPECT_TRUE(b.HasFocus());
  EXPECT_EQ(a.text, "");
  // Frees b's id, which leaves a's as the only one in use, so the next Tab can only end at a.
  b.ReleaseFocus();
  a.ProcessKey(K(KEY_TAB, 9));  // only one box left: stays
  EXPECT_TRUE(a.HasFocus());
}

// ---- sliders ---------------------------------------------------------------

TEST(Slider, InitReplacesAHandleThatFillsTheTrack) {
  int v = 0;
  // The track length is the width of a horizontal slider and the height of a vertical one, so a
  // handle of 100 on 20 by 200 fits only when vertical. Equal length already counts as filling:
  // 200 on 200 becomes 32, 199 stays. A handle of -1 is kept, and its length is worked out later
  // by PYM_SliderHandleLength.
  const struct {
    int w, h;
    bool vertical;
    int handle, expected;
  } cases[] = {
      {200, 20, false, 300, 32}, {200, 20, false, 200, 32}, {200, 20, false, 199, 199},
      {20, 200, false, 100, 32},  {20, 200, true, 100, 100},  {200, 20, false, -1, -1},
  };
  for (const auto& c : cases) {
    PYM_Slider s;
    PYM_InitSlider(&s, nullptr, 0, 0, c.w, c.h, 0, 10, c.vertical, c.handle, &v, -1);
    EXPECT_EQ(s.handleSize, c.expected) << c.w << "x" << c.h << " " << c.handle;
    // A null label is stored as empty text.
    EXPECT_EQ(s.label, "");
  }
}

TEST(Slider, HandleLength) {
  int v = 0;
  // With a page, the length is track * page / (max - min + 1): 200 * 5 / 10 gives 100. For 0 to 99
  // it gives 10, which is raised to 20. There is no upper limit, so the last case gives 1000 on a
  // track of 200.
  const struct {
    int length, min, max, handle, page, expected;
  } cases[] = {
      {200, 0, 100, -1, -1, 20},  // no page: 20
      {200, 0, 100, 50, -1, 50},
      {200, 0, 100, 1, -1, 20},   // at least 20
      {200, 0, 9, -1, 5, 100},    // page 5 of 10 on 200
      {200, 0, 99, -1, 5, 20},    // 10 is below 20
      {200, 0, -1, -1, 5, 1000},  // a count of 0 is taken as 1
  };
  for (const auto& c : cases) {
    PYM_Slider s;
    PYM_InitSlider(&s, "", 0, 0, c.length, 10, c.min, c.max, false, c.handle, &v, c.page);
    EXPECT_EQ(PYM_SliderHandleLength(&s), c.expected) << c.max << " " << c.handle << " " << c.page;
  }
}

TEST(Slider, MouseGivesHundredthsOfMaxAndExactEnds) {
  int v = 0;
  PYM_Slider s;
  // Track 10..210 with a 20 wide handle: 180 pixels of travel from 20 to 200.
  PYM_InitSlider(&s, "Red", 10, 50, 200, 15, 0, 255, false, 10, &v, -1);
  // The position is first cut to a whole percent of the travel, then the value is cut to a whole
  // number. Mouse 26 is 6 of 180 pixels along, 3.3 percent, cut to 3; 255 * 3 / 100 is 7.65, cut
  // to 7.
  const struct {
    int mouse, value;
  } cases[] = {
      {10, 0},    // before the travel: min
      {20, 0},    {21, 0},   {22, 2},   {24, 5},   {26, 7},  // 255 * k / 100 truncated
      {110, 127}, {199, 252}, {200, 255}, {210, 255},
  };
  for (const auto& c : cases) EXPECT_EQ(PYM_SliderValueAt(&s, c.mouse), c.value) << c.mouse;
  // Every value reachable by mouse is 255 * k / 100, truncated.
  for (int m = 10; m <= 210; ++m) {
    int value = PYM_SliderValueAt(&s, m);
    // Scaling pixels straight to values would fail here: mouse 21 would give 255 * 1 / 180, cut to
    // 1, which lies between the steps 0 and 2.
    bool onStep = false;
    for (int k = 0; k <= 100; ++k) onStep = onStep || value == (int)(255.0f * k / 100.0f);
    EXPECT_TRUE(onStep) << m << " gave " << value;
  }
}

TEST(Slider, VerticalUsesYAndMinimumHolds) {
  int v = 0;
  PYM_Slider s;
  // With no page the handle is 20 long, so the travel runs from y 110 to 210.
  PYM_InitSlider(&s, "", 0, 100, 15, 120, 10, 110, true, -1, &v, -1);  // travel 100
  EXPECT_EQ(PYM_SliderValueAt(&s, 100), 10);   // below min: min
  // The percentage is taken of max and not of the range; min only acts as a floor.
  EXPECT_EQ(PYM_SliderValueAt(&s, 160), 55);   // 50% of 110
  EXPECT_EQ(PYM_SliderValueAt(&s, 220), 110);
  v = 55;
  // The position is an offset along the travel, not a screen y, and is also measured against max:
  // 55 / 110 of 100 pixels is 50, where counting from min would give 45.
  EXPECT_EQ(PYM_SliderHandlePos(&s), 50);
}

TEST(Slider, HandleThatFillsTheTrackLeavesTheValue) {
  const struct {
    int length, handle, page;
  } cases[] = {{20, -1, -1}, {15, -1, -1}, {30, 32, -1}, {100, -1, 50}, {100, -1, 200}};
  for (const auto& c : cases) {
    int v = 3;
    PYM_Slider s;
    PYM_InitSlider(&s, "", 0, 0, c.length, 10, 0, 9, false, c.handle, &v, c.page);
    // Confirms that the case leaves no travel. With nothing to divide by, a mouse position has no
    // percentage, and the slider must answer with the current value.
    ASSERT_GE(PYM_SliderHandleLength(&s), c.length);
    for (int m = -5; m <= c.length + 5; m += 5) EXPECT_EQ(PYM_SliderValueAt(&s, m), 3) << c.length;
  }
}

// ---- text helpers ----------------------------------------------------------

TEST(Substring, Ranges) {
  std::string long600(600, 'x');
  // Both ends are inclusive, so 2..4 gives three characters, and an end before the start gives
  // empty text. Null is kept for a negative start or a range that is too long: 0..510 is 511
  // characters and still passes, 0..511 does not.
  const struct {
    const char* text;
    int from, to;
    const char* expected;  // null: no text
  } cases[] = {
      {"abcdef", 2, 4, "cde"}, {"abcdef", 2, 1, ""},  {"abcdef", 0, 0, "a"},
      {"abcdef", 0, 5, "abcdef"}, {"abcdef", 3, 10, "def"},  // stops at the text's end
      {"abcdef", 9, 12, ""},    {"abcdef", -1, 2, nullptr},
      {long600.c_str(), 0, 511, nullptr},
  };
  for (const auto& c : cases) {
    const char* got = PYM_Substring(c.text, c.from, c.to);
    if (!c.expected)
      EXPECT_EQ(got, nullptr) << c.from << ".." << c.to;
    else
      EXPECT_STREQ(got, c.expected) << c.from << ".." << c.to;
  }
  EXPECT_EQ(strlen(PYM_Substring(long600.c_str(), 0, 509)), 510u);
  EXPECT_EQ(strlen(PYM_Substring(long600.c_str(), 0, 510)), 511u);
}

// ---- number entry, angle steps ---------------------------------------------

TEST(NumberEntry, ParsesLikeAtoiAndChecksTheRange) {
  const struct {
    const char* text;
    int min, max;
    bool ok;
    int value;
  } cases[] = {
      {"42", 0, 255, true, 42}, {"0", 0, 255, true, 0}, {"255", 0, 255, true, 255},
      {"256", 0, 255, false, -7}, {"300", 0, 255, false, -7}, {"-1", 0, 255, false, -7},
      {"-5", -10, 10, true, -5}, {"abc", 0, 255, true, 0}, {"", 0, 20, true, 0},
      {"abc", 1, 20, false, -7}, {"12abc", 0, 20, true, 12}, {"21", 0, 20, false, -7},
      {"20", 0, 20, true, 20},
  };
  for (const auto& c : cases) {
    // -7 lies outside what any case parses to, so finding it afterwards shows that a refused text
    // leaves the variable untouched. Text without digits counts as 0 and is then range checked:
    // "abc" passes for 0 to 255 but fails for 1 to 20.
    int v = -7;
    EXPECT_EQ(PYM_ParseNumberInRange(c.text, c.min, c.max, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(AngleSteps, RotateWrapsAndNudgeHolds) {
  // A full turn is 256 and one step is 32. Going left from 10 gives -22, which wraps to 234; going
  // right from 250 gives 282, which wraps to 26.
  const int left[][2] = {{10, 234}, {32, 0}, {0, 224}, {31, 255}, {255, 223}};
  for (const auto& c : left) EXPECT_EQ(PYM_AngleRotateLeft(c[0]), c[1]) << c[0];
  const int right[][2] = {{250, 26}, {223, 255}, {224, 0}, {0, 32}};
  for (const auto& c : right) EXPECT_EQ(PYM_AngleRotateRight(c[0]), c[1]) << c[0];
  // Unlike the rotate steps, a nudge stops at 0 and 255 instead of wrapping.
  EXPECT_EQ(PYM_AngleNudge(0, -1), 0);
  EXPECT_EQ(PYM_AngleNudge(1, -1), 0);
  EXPECT_EQ(PYM_AngleNudge(255, 1), 255);
  EXPECT_EQ(PYM_AngleNudge(254, 1), 255);
  // Wrapping at 255 instead of 256 would map two angles to one, and this round trip would fail.
  for (int a = 0; a < 256; ++a) EXPECT_EQ(PYM_AngleRotateLeft(PYM_AngleRotateRight(a)), a);
}

// ---- colour values ---------------------------------------------------------

TEST(ColourValue, PartsOfAPackedColour) {
  // makecol packs for the current colour depth, so this must come first. At 32 bits each part
  // keeps all 8 bits; at 16 bits a part such as 129 would not come back exactly.
  set_color_depth(32);
  // Triples with three different parts, such as 1, 2, 3, reveal swapped channels, which the greys
  // cannot.
  const int parts[][3] = {{0, 0, 0}, {255, 255, 255}, {1, 2, 3}, {129, 162, 255}, {255, 0, 128}};
  for (const auto& p : parts) {
    PYM_ColourValue c;
    c.Set(makecol(p[0], p[1], p[2]));
    EXPECT_EQ(c.Get(), makecol(p[0], p[1], p[2]));
    EXPECT_EQ(c.GetR(), p[0]);
    EXPECT_EQ(c.GetG(), p[1]);
    EXPECT_EQ(c.GetB(), p[2]);
  }
}

}  // namespace
