// The game's handle on one 3D model: an msModel centred and measured, one
// OpenGL display list per animation frame, drawing at a position and a
// byte-angle rotation, and flat top and side pictures of it.
//
// Copies share the msModel, the display lists and the pictures; exactly one
// copy is unloaded, once the others are no longer drawn. The destructor frees
// nothing but the error text.
#pragma once
#include <cstdint>
#include <string>

#include "model/msmodel.h"
#include "toolkit/pym_math.h"

struct BITMAP;

class Model {
 public:
  Model();

  // Loads, centres, measures, sets up the skeleton and bakes the lists.
  // False with ErrorText "Unable to load model from <path>" when the file is refused.
  bool Load(const char* path);
  // Frees the lists, the pictures and the owned model data.
  void Unload();
  // Rotations are byte angles: y about the downward axis first, then x, then z.
  // frame -1 draws the current frame; another frame outside the model's draws nothing.
  void Draw(float x, float y, float z, float rotX, float rotY, float rotZ, int frame = -1);
  // As Draw, with the box's minimum x/z corner at (x, z).
  void DrawAtCorner(float x, float y, float z, float rotX, float rotY, float rotZ, int frame = -1);
  // Advances the current frame by the time passed since the last call.
  void Animate();
  // Top view (x right, z down) and side view (z left, y up) at scale pixels
  // a unit, each triangle in its material's diffuse colour on magenta.
  bool BuildProjections(float scale);

  void CentreAndMeasure();
  void BuildDisplayLists();
  void DrawPose();
  void ApplyMaterial(int index);

  msModel* ModelData = nullptr;
  bool OwnsModelData = false;
  std::string ErrorText;
  bool Loaded = false;
  int64_t LastClock = 0;  // milliseconds of the monotonic clock
  float CurrentFrame = 0.0f;
  Vector3 BoxMin, BoxMax;  // after centring
  float Width = 0, Height = 0, Depth = 0;  // box size in x, y, z
  float HalfWidth = 0, HalfHeight = 0, HalfDepth = 0;
  float LargestExtent = 0, HalfLargestExtent = 0;
  bool ProjectionsBuilt = false;
  BITMAP* TopView = nullptr;
  BITMAP* SideView = nullptr;
  unsigned int DisplayListBase = 0;
  bool ListsBuilt = false;
  int ListCount = 0;     // lists in the block: the total frames, at least 1
  Vector3 CentreOffset;  // what centring added to every vertex
};
