// Many lines of the standard font drawn as one image: the lines are set into
// a bitmap in memory and drawn as one textured quad. Drawing each glyph on its
// own made the software renderer keep tens of megabytes for a screenful of
// text; the image costs one byte a pixel and is made again only when the
// lines shown change.
#pragma once
#include <string>
#include <vector>

class PYM_TextBlock {
 public:
  PYM_TextBlock() = default;
  // A copy starts without an image of its own; it makes one when drawn.
  PYM_TextBlock(const PYM_TextBlock&) {}
  PYM_TextBlock& operator=(const PYM_TextBlock&);
  ~PYM_TextBlock();

  // Draws lines[first..last] in the area (x, y, w, h), the first line's top
  // at y + top (top may be negative: the area cuts what lies outside), one
  // line every lineHeight pixels, in the colour. Only in the toolkit's 2D mode.
  void Draw(const std::vector<std::string>& lines, int first, int last, int x, int y, int w, int h,
            int top, int lineHeight, int colour);
  // Deletes the image; the next Draw makes it again.
  void Release();

  // How often the image was made, for tests.
  int Renders() const { return renders; }

 private:
  unsigned int texture = 0;
  int imageW = 0, imageH = 0;
  int renders = 0;  // how often the image was made
  // The lines in the image and where they started.
  std::vector<std::string> shown;
  int shownTop = 0, shownLineHeight = 0;
};
