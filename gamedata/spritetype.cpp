/*
 * Builds animated ground pictures from ini files and shows them. Load turns each frame section
 * into a texture and a compiled display list holding a flat quad, Draw places the list of the
 * current frame, and Animate steps that frame on, so sprites drawn from one SpriteType change
 * together. Building, drawing and freeing frames need a current OpenGL context. Display lists and
 * owned textures are given back by Unload, which has to be called before the object goes away, as
 * the class has no destructor to do it.
 */
#include "gamedata/spritetype.h"

#include <allegro.h>
#include <GL/gl.h>

#include <cstdio>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "platform/plat_path.h"
#include "toolkit/pym_config.h"

// The current frame is a signed 16-bit index.
static const int MaxSpriteFrames = 32767;

// The file and its frame count are checked before the sprite is touched, so a failed call sets
// error and leaves frames loaded earlier in use.
bool SpriteType::Load(const char* path) {
  if (!PLAT_FileExists(path)) {
    error = std::string("File not found ") + path;
    return false;
  }
  PYM_ConfigFile file;
  file.Load(PLAT_NativePath(path).c_str());
  int count = file.GetInt("info", "FrameCount", 0);
  if (count == 0) {
    error = std::string("No frames in sprite ") + path;
    return false;
  }
  if (count < 0 || count > MaxSpriteFrames) {
    char text[768];
    snprintf(text, sizeof text, "Bad frame count %d in sprite %s", count, path);
    error = text;
    return false;
  }

  if (loaded) Unload();
  currentFrame = 0;
  name = file.GetString("info", "name", "(none)");
  frames.clear();

  for (int i = 0; i < count; ++i) {
    char section[32];
    snprintf(section, sizeof section, "frame%d", i);
    frames.push_back(SpriteFrame());
    SpriteFrame& frame = frames.back();

    std::string textureFile = file.GetString(section, "texture", "");
    std::string texturePath = ResolveDataFile(PLAT_ReplaceFilename(path, textureFile));
    if (frame.texture.Load(PLAT_NativePath(texturePath).c_str())) {
      frame.ownsTexture = true;
    } else {
      LogMessage("%s", frame.texture.Error.c_str());
      // Shared with other users, so it is marked as not owned and Unload leaves it alone.
      frame.texture = PYM_GetDefaultTexture();
      frame.ownsTexture = false;
    }
    // A missing time of -1 passes through the mask as 65535 and comes back as -1.
    frame.displayTime = (int16_t)(file.GetInt(section, "DisplayTime", -1) & 0xffff);

    if (i == 0) {
      width = frame.texture.Width;
      height = frame.texture.Height;
      // Integer division first: a width of 33 gives 16.
      halfWidth = (float)(width / 2);
      halfHeight = (float)(height / 2);
      halfExtent = halfWidth > halfHeight ? halfWidth : halfHeight;
    }
    frame.halfWidth = (float)(frame.texture.Width / 2);
    frame.halfHeight = (float)(frame.texture.Height / 2);

    float hw = frame.halfWidth, hh = frame.halfHeight;
    frame.displayList = glGenLists(1);
    glNewList(frame.displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, frame.texture.TextureName);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    // The quad lies at y = 0 around the origin, which lets Draw turn it about its centre.
    glVertex3f(-hw, 0, hh);
    glTexCoord2f(1, 0);
    glVertex3f(hw, 0, hh);
    glTexCoord2f(1, 1);
    glVertex3f(hw, 0, -hh);
    glTexCoord2f(0, 1);
    glVertex3f(-hw, 0, -hh);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEndList();
  }

  PYM_GetTimeStamp(&frameTimer);
  loaded = true;
  return true;
}

// loaded stays false, so Draw and Animate skip this sprite and Unload leaves the shared texture
// alone.
void SpriteType::SetDefault() {
  if (loaded) Unload();
  loaded = false;
  name = "(none)";
  frames.clear();
  SpriteFrame frame;
  frame.texture = PYM_GetDefaultTexture();
  frame.displayTime = -1;
  frames.push_back(frame);
  width = frame.texture.Width;
  height = frame.texture.Height;
}

void SpriteType::Unload() {
  if (!loaded) return;
  for (SpriteFrame& frame : frames) {
    if (frame.ownsTexture) frame.texture.Release();
    if (frame.displayList) glDeleteLists(frame.displayList, 1);
  }
  frames.clear();
  name.clear();
  width = height = 0;
  error.clear();
  loaded = false;
}

void SpriteType::Draw(float x, float y, float z, int angle) {
  if (!loaded || currentFrame < 0 || currentFrame >= (int)frames.size()) return;
  const SpriteFrame& frame = frames[currentFrame];
  glPushMatrix();
  glTranslatef(x + frame.halfWidth, y, z + frame.halfHeight);
  // 360 / 256 = 1.40625 degrees a step, so an angle of 64 turns by 90.
  glRotatef((float)(angle & 255) * 1.40625f, 0.0f, -1.0f, 0.0f);
  glCallList(frame.displayList);
  glPopMatrix();
}

void SpriteType::Animate() {
  if (!loaded || frames.size() < 2) return;
  if (PYM_TimeElapsed(&frameTimer, frames[currentFrame].displayTime)) {
    ++currentFrame;
    if (currentFrame >= (int)frames.size()) currentFrame = 0;
  }
}
