// The audio control panel's layout on a range of screens and font sizes:
// placed as the panel's corners and margins ask, inside the panel, and with
// no two parts on top of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/controlpanel.h"

namespace {

struct Box {
  std::string name;
  int x, y, w, h;
};

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Case {
  int screenW, screenH, fontHeight, buttonWidth, toolbarW, toolbarH;
};

// Screens from the smallest the game allows up; fonts from the game's own
// (12 high, digits 6 wide: buttons 92 wide) to one whose digits are 11 wide,
// the widest for which the two button columns still clear the toolbar (the
// toolbar is 6 buttons and a separator wide, or its title's width, and the
// font's height plus 48 high).
const Case kCases[] = {
    {640, 480, 8, 112, 232, 56},    {800, 600, 10, 112, 232, 58},  {1024, 768, 12, 122, 232, 60},
    {1280, 1024, 16, 142, 240, 64}, {1023, 767, 14, 132, 250, 62}, {1600, 1200, 12, 92, 232, 60},
};

TEST(ControlPanelLayout, CornersAndMargins) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    const AUD_ControlPanelLayout l =
        AUD_ComputeControlPanelLayout(c.screenW, c.screenH, c.fontHeight, c.buttonWidth, c.toolbarW, c.toolbarH);
    EXPECT_EQ(l.x1, (c.screenW - 540) / 2);
    EXPECT_EQ(l.y1, (c.screenH - 350) / 2);
    EXPECT_EQ(l.x2 - l.x1, 540);
    EXPECT_EQ(l.y2 - l.y1, 350);
    // Centred to within the pixel lost to rounding.
    EXPECT_LE(std::abs((c.screenW - l.x2) - l.x1), 1);
    EXPECT_LE(std::abs((c.screenH - l.y2) - l.y1), 1);

    EXPECT_EQ(l.toolbarX + c.toolbarW, l.x2 - 5);
    EXPECT_EQ(l.toolbarY + c.toolbarH, l.y2 - 5);

    EXPECT_EQ(l.done.x, l.x1 + 5);
    EXPECT_EQ(l.done.y + l.done.h, l.y2 - 5);
    EXPECT_EQ(l.revStereo.x, l.x1 + 5);
    EXPECT_EQ(l.revStereo.y + l.revStereo.h, l.done.y - 5);
    EXPECT_EQ(l.defaults.x, l.revStereo.x + l.revStereo.w + 5);
    EXPECT_EQ(l.defaults.y, l.revStereo.y);
    for (const AUD_Rect* b : {&l.done, &l.revStereo, &l.defaults}) {
      EXPECT_EQ(b->w, c.buttonWidth);
      EXPECT_EQ(b->h, 42);
    }

    EXPECT_EQ(l.soundSlider.x, l.x1 + 5);
    EXPECT_EQ(l.soundSlider.y, l.y1 + 80);
    EXPECT_EQ(l.musicSlider.y, l.y1 + 140);
    for (const AUD_Rect* s : {&l.soundSlider, &l.musicSlider}) {
      EXPECT_EQ(s->w, 530);
      EXPECT_EQ(s->h, 24);
    }
    EXPECT_EQ(l.revStereoTextY, l.revStereo.y - c.fontHeight - 5);
    EXPECT_EQ(l.playingTextY, l.y1 + c.fontHeight + 4);
  }
}

TEST(ControlPanelLayout, EverythingInsideAndApart) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " font " +
                 std::to_string(c.fontHeight));
    const AUD_ControlPanelLayout l =
        AUD_ComputeControlPanelLayout(c.screenW, c.screenH, c.fontHeight, c.buttonWidth, c.toolbarW, c.toolbarH);
    const int f = c.fontHeight;
    // The window's title bar, the text lines, and each slider with its
    // "Label - 255" line 2 pixels under the track (buttons and tracks are
    // drawn to x + w and y + h inclusive).
    const std::vector<Box> parts = {
        {"title", l.x1, l.y1, 540, f + 4},
        {"playing", l.x1 + 3, l.playingTextY, 534, f},
        {"sound", l.soundSlider.x, l.soundSlider.y, l.soundSlider.w + 1, l.soundSlider.h + 2 + f},
        {"music", l.musicSlider.x, l.musicSlider.y, l.musicSlider.w + 1, l.musicSlider.h + 2 + f},
        {"revtext", l.x1 + 10, l.revStereoTextY, 2 * c.buttonWidth, f},
        {"rev", l.revStereo.x, l.revStereo.y, l.revStereo.w + 1, l.revStereo.h + 1},
        {"defaults", l.defaults.x, l.defaults.y, l.defaults.w + 1, l.defaults.h + 1},
        {"done", l.done.x, l.done.y, l.done.w + 1, l.done.h + 1},
        {"toolbar", l.toolbarX, l.toolbarY, c.toolbarW, c.toolbarH},
    };
    for (const Box& p : parts) {
      EXPECT_GE(p.x, l.x1) << p.name;
      EXPECT_GE(p.y, l.y1) << p.name;
      EXPECT_LE(p.x + p.w, l.x2) << p.name;
      EXPECT_LE(p.y + p.h, l.y2) << p.name;
    }
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(parts[i], parts[j])) << parts[i].name << " and " << parts[j].name;
  }
}

}  // namespace
