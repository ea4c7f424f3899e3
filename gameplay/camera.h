// The 3D camera: eye, target and up vector into the OpenGL matrices, the view
// frustum, and the world point under the mouse. The camera controller decides
// each frame of play where the game's camera stands and looks.
#pragma once
#include <cstdint>

#include "toolkit/pym_math.h"

// Frustum planes, in the order they are tested.
enum { FRUSTUM_RIGHT, FRUSTUM_LEFT, FRUSTUM_BOTTOM, FRUSTUM_TOP, FRUSTUM_FAR, FRUSTUM_NEAR };

class CameraClass {
 public:
  float planes[6][4];  // a, b, c, d; (a, b, c) of unit length
  Vector3 position;
  Vector3 target;
  double modelview[16];  // kept by Apply: the last good view
  Vector3 up;

  CameraClass();
  void SetUpVector(float x, float y, float z);
  void SetPosition(float x, float y, float z);
  void SetTarget(float x, float y, float z);

  // Perspective projection over the screen and the look-at view. A view that
  // cannot be built (eye on the target, up along the line of sight) keeps the
  // last good modelview matrix.
  void Apply();
  // The planes of the current OpenGL projection and modelview matrices.
  void ExtractFrustum();
  // The planes of given matrices, column by column as OpenGL keeps them.
  void ExtractFrustumFrom(const float projection[16], const float modelView[16]);
  // False as soon as the sphere lies wholly outside one plane.
  bool SphereInFrustum(float x, float y, float z, float radius) const;
};

// True when gluLookAt could make no view of these: the eye on the target,
// an up vector of no length or along the line of sight, or a value that is
// not a number.
bool Camera_ViewIsDegenerate(const Vector3& eye, const Vector3& target, const Vector3& up);

// The world point drawn under the mouse pointer (window pixels, y down), read
// from the depth buffer of the frame being drawn.
void GetMouseWorldPos(int mouseX, int mouseY, float* x, float* y, float* z);

enum {
  CAMERA_TARGET_PLAYER = 0,
  CAMERA_TARGET_OBJECT = 1,
  CAMERA_TARGET_POINT = 2,
};
enum {
  CAMERA_POSITION_DEFAULT = 0,
  CAMERA_POSITION_ABOVE = 1,
  CAMERA_POSITION_FOLLOW = 2,
  CAMERA_POSITION_POINT = 3,
};

// What the controller needs to know of an object it looks at.
struct CameraSubject {
  float centreX = 0, centreY = 0, centreZ = 0;
  float heading = 0;  // byte angle
};

// The state of the game that the controller reads each frame.
struct CameraFrameInput {
  const CameraSubject* player = nullptr;  // null when there is no player's object
  const CameraSubject* followed = nullptr;  // the object targetObjectId, null when none has it
  bool firstPerson = false;
  float firstPersonPitch = 0;  // byte angle
  float cameraHeight = 0;
};

struct CameraController {
  Vector3 upVector;
  int32_t targetMode = CAMERA_TARGET_PLAYER;
  Vector3 targetPoint;
  int32_t targetObjectId = 0;
  int32_t positionMode = CAMERA_POSITION_DEFAULT;
  Vector3 positionPoint;
  uint8_t followAngle = 0;
  int32_t followDistance = 0;
  int32_t followHeightOffset = 0;  // kept from the script; not used here

  // One frame's choice of target, eye and up vector.
  void Update(const CameraFrameInput& in);
  // Hands the choice to the camera and applies it.
  void ApplyTo(CameraClass& camera) const;
  // Back to the player's object and the default view.
  void Release();
};

// Flips the FirstPerson setting and says so; turned on, the pointer goes to
// the screen centre.
void Game_ToggleFirstPerson();
