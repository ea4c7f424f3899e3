/*
 * Draws a range of text lines as one textured quad and keeps the texture from frame to frame. Draw
 * compares the wanted lines, area size and line placement with what the texture holds, and only on
 * a difference sets the text into an 8-bit bitmap and uploads it as alpha. Screen position and
 * colour belong to the quad, so changing them needs no new image.
 */
#include "toolkit/pym_textblock.h"

#include <allegro.h>
#include <alleggl.h>

#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

// The other block's texture name is not taken over, as both destructors would then delete the same
// texture.
PYM_TextBlock& PYM_TextBlock::operator=(const PYM_TextBlock&) {
  shown.clear();  // keep the own texture, but make the image again
  imageW = imageH = 0;
  return *this;
}

PYM_TextBlock::~PYM_TextBlock() {
  // After shut-down the GL context is gone, and its textures with it.
  if (PYM_Initialised) Release();
}

void PYM_TextBlock::Release() {
  if (texture) glDeleteTextures(1, &texture);
  texture = 0;
  imageW = imageH = 0;
  shown.clear();
}

void PYM_TextBlock::Draw(const std::vector<std::string>& lines, int first, int last, int x, int y,
                         int w, int h, int top, int lineHeight, int colour) {
  if (w <= 0 || h <= 0 || !PYM_FontStandardBitmap) return;
  if (first < 0) first = 0;
  if (last >= (int)lines.size()) last = (int)lines.size() - 1;
  std::vector<std::string> wanted;
  // An empty range leaves wanted empty; the guard also keeps the iterators from crossing.
  if (first <= last) wanted.assign(lines.begin() + first, lines.begin() + last + 1);

  if (!texture || imageW != w || imageH != h || shownTop != top || shownLineHeight != lineHeight ||
      shown != wanted) {
    BITMAP* image = create_bitmap_ex(8, w, h);
    // The record of what is shown is still untouched here, so the next Draw tries again.
    if (!image) return;
    clear_to_color(image, 0);
    for (size_t i = 0; i < wanted.size(); ++i)
      textout_ex(image, PYM_FontStandardBitmap, wanted[i].c_str(), 0, top + (int)i * lineHeight, 255, -1);
    // Set pixels become opaque; the colour comes with the quad.
    std::vector<unsigned char> alpha((size_t)w * h);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) alpha[(size_t)row * w + col] = image->line[row][col] ? 255 : 0;
    destroy_bitmap(image);
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows are packed without padding. At the default alignment of 4, a width of 101 would be
    // read in steps of 104 and the text would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The storage is reused when the size is the same. Release and assignment zero the size, which
    // forces a full upload.
    if (imageW == w && imageH == h)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    imageW = w;
    imageH = h;
    shown.swap(wanted);
    shownTop = top;
    shownLineHeight = lineHeight;
    ++renders;
  }
  // With no lines there is nothing to blend, so the quad is skipped.
  if (shown.empty()) return;

  // Blended and alpha-tested like the standard font's own glyphs.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glAlphaFunc(GL_GREATER, 0.0f);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  // An alpha-only texture has no colour of its own; the letters take this one.
  glColor4ub((GLubyte)getr(colour), (GLubyte)getg(colour), (GLubyte)getb(colour), 255);
  // The bitmap's top row was uploaded first, so texture coordinate 0 belongs to the upper edge.
  glBegin(GL_QUADS);
  // The winding of the toolkit's other quads, which face culling keeps.
  glTexCoord2f(0, 1); glVertex2i(x, y + h);
  glTexCoord2f(1, 1); glVertex2i(x + w, y + h);
  glTexCoord2f(1, 0); glVertex2i(x + w, y);
  glTexCoord2f(0, 0); glVertex2i(x, y);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  PYM_ResetColour();
}
