// Flat animated pictures laid on the ground, described by small ini files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"
#include "toolkit/pym_timer.h"

struct SpriteFrame {
  PYM_Texture texture;
  int16_t displayTime = -1;       // hundredths of a second; -1 when not given
  unsigned int displayList = 0;   // the frame's quad; 0 when none was built
  float halfWidth = 0.0f;         // texture width / 2, whole numbers
  float halfHeight = 0.0f;
  bool ownsTexture = false;       // false when it shows the toolkit's default texture
};

class SpriteType {
 public:
  std::string name;
  int width = 0;    // the first frame's texture size, pixels and world units
  int height = 0;
  std::vector<SpriteFrame> frames;
  bool loaded = false;
  std::string error;
  std::string fileName;     // the ini file's path below "sprites\"; the lookup key
  int16_t currentFrame = 0; // shared by every placed sprite of this type
  PYM_TimeStamp frameTimer = {};
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  float halfExtent = 0.0f;

  // Reads the ini file at path (game form) and builds every frame; false
  // with error set when the file is missing or its frame count is not
  // usable. Leaves the sprite's file as Allegro's current config file.
  bool Load(const char* path);
  // The built-in "(none)" sprite: one frame of the default texture, not loaded.
  void SetDefault();
  // Frees the frames' own textures and their display lists when loaded.
  void Unload();
  // Draws the current frame with its minimum corner at (x, z), turned about
  // its centre by the byte angle (low 8 bits).
  void Draw(float x, float y, float z, int angle);
  // Moves to the next frame once the current one has shown long enough.
  void Animate();
};
