/*
 * Turns game state into an OpenGL view, and derives culling planes and a picked world point from
 * that view. Each frame CameraController::Update picks the target first, then the eye, because two
 * eye modes are placed from the target; ApplyTo passes target, eye and up vector to CameraClass,
 * whose Apply loads the matrices. ExtractFrustum and GetMouseWorldPos read back whatever matrices
 * OpenGL holds, so they must run after Apply and before other code changes them. SphereInFrustum
 * tests against the planes of the last extraction.
 */
#include "gameplay/camera.h"

#include <allegro.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "services/messagelog.h"
#include "services/settings.h"
#include "toolkit/pym_input.h"

// Until planes are extracted they are all zero, and SphereInFrustum then accepts any sphere with a
// positive radius.
CameraClass::CameraClass() {
  for (auto& p : planes)
    for (float& v : p) v = 0.0f;
  // Indices 0, 5, 10 and 15 form the diagonal, so this is the identity, which Apply loads if the
  // very first view is degenerate.
  for (int i = 0; i < 16; ++i) modelview[i] = (i % 5 == 0) ? 1.0 : 0.0;
  up.y = 1.0f;
}

void CameraClass::SetUpVector(float x, float y, float z) {
  up.x = x;
  up.y = y;
  up.z = z;
}

void CameraClass::SetPosition(float x, float y, float z) {
  position.x = x;
  position.y = y;
  position.z = z;
}

void CameraClass::SetTarget(float x, float y, float z) {
  target.x = x;
  target.y = y;
  target.z = z;
}

// The cross product's length over the product of both lengths is the sine of the angle between
// view direction and up. Looking from (0,0,0) to (0,-10,0), up (0,1,0) gives 0 and is degenerate;
// up (0,0,-1) gives 10 / 10 = 1.
bool Camera_ViewIsDegenerate(const Vector3& eye, const Vector3& target, const Vector3& up) {
  // Widened before subtracting, so that squares of large float coordinates do not overflow.
  double dx = (double)target.x - eye.x, dy = (double)target.y - eye.y,
         dz = (double)target.z - eye.z;
  double ux = up.x, uy = up.y, uz = up.z;
  double dirLen = std::sqrt(dx * dx + dy * dy + dz * dz);
  double upLen = std::sqrt(ux * ux + uy * uy + uz * uz);
  // This has to come first: a NaN fails every later comparison and would pass as a usable view.
  if (!std::isfinite(dirLen) || !std::isfinite(upLen)) return true;
  if (dirLen == 0.0 || upLen == 0.0) return true;
  double cx = dy * uz - dz * uy, cy = dz * ux - dx * uz, cz = dx * uy - dy * ux;
  double sine = std::sqrt(cx * cx + cy * cy + cz * cz) / (dirLen * upLen);
  return sine < 1e-6;
}

void CameraClass::Apply() {
  int w = SCREEN_W, h = SCREEN_H;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // No screen: a square view rather than a division by zero.
  gluPerspective(48.0, h != 0 ? (float)w / (float)h : 1.0, 1.0, 4000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The projection is already set here, so a degenerate view still follows a change of screen
  // size.
  if (Camera_ViewIsDegenerate(position, target, up)) {
    glLoadMatrixd(modelview);
    return;
  }
  gluLookAt(position.x, position.y, position.z, target.x, target.y, target.z, up.x, up.y, up.z);
  // gluLookAt multiplies onto the identity loaded above, so what is read back is the view alone.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
}

void CameraClass::ExtractFrustum() {
  float proj[16], mv[16];
  glGetFloatv(GL_PROJECTION_MATRIX, proj);
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  ExtractFrustumFrom(proj, mv);
}

void CameraClass::ExtractFrustumFrom(const float projection[16], const float modelView[16]) {
  // clip = projection x modelview, column-major: element (row r, column c)
  // sits at [c * 4 + r].
  float clip[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += projection[k * 4 + r] * modelView[c * 4 + k];
      clip[c * 4 + r] = s;
    }
  auto row = [&](int r, int c) { return clip[c * 4 + r]; };
  // Row 4 plus or minus rows 1 to 3.
  static const struct {
    // A visible point has -w <= x <= w in clip space, and likewise for y and z. So w - x >= 0 is
    // the right plane, {0, -1}, and w + x >= 0 the left, {0, 1}. The rows must keep the order of
    // the FRUSTUM_ constants.
    int row;
    float sign;
  } rules[6] = {{0, -1.0f}, {0, 1.0f}, {1, 1.0f}, {1, -1.0f}, {2, -1.0f}, {2, 1.0f}};
  for (int p = 0; p < 6; ++p) {
    for (int c = 0; c < 4; ++c) planes[p][c] = row(3, c) + rules[p].sign * row(rules[p].row, c);
    float len = std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] +
                          planes[p][2] * planes[p][2]);
    // Dividing d along with a, b and c makes a plane's value a distance in world units, comparable
    // with a radius. A plane without a normal is left undivided.
    if (len > 0.0f)
      for (float& v : planes[p]) v /= len;
  }
}

// Distances are positive inside. At distance -5 a sphere of radius 5 is rejected and one of radius
// 6 is kept. A sphere near a corner can pass although it is out of view.
bool CameraClass::SphereInFrustum(float x, float y, float z, float radius) const {
  for (const auto& p : planes)
    if (p[0] * x + p[1] * y + p[2] * z + p[3] <= -radius) return false;
  return true;
}

void GetMouseWorldPos(int mouseX, int mouseY, float* x, float* y, float* z) {
  GLdouble mv[16], proj[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Window rows count up from the bottom: the pointer's row is height - 1 - y.
  // A pointer off the view reads the nearest pixel on it.
  int px = mouseX, py = viewport[3] - 1 - mouseY;
  if (px < 0) px = 0;
  if (px > viewport[2] - 1) px = viewport[2] - 1;
  if (py < 0) py = 0;
  if (py > viewport[3] - 1) py = viewport[3] - 1;
  // Depth 1 is the far plane, which is also the answer if the read writes nothing.
  GLfloat depth = 1.0f;
  glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluUnProject(px, py, depth, mv, proj, viewport, &wx, &wy, &wz);
  *x = (float)wx;
  *y = (float)wy;
  *z = (float)wz;
}

void CameraController::Update(const CameraFrameInput& in) {
  switch (targetMode) {
    case CAMERA_TARGET_OBJECT:
      // With nothing to follow, the target stays where it last was.
      if (in.followed) {
        targetPoint.x = in.followed->centreX;
        targetPoint.y = in.followed->centreY;
        targetPoint.z = in.followed->centreZ;
      }
      break;
    case CAMERA_TARGET_POINT:
      break;
    default:
      if (in.player) {
        targetPoint.x = in.player->centreX;
        targetPoint.y = in.player->centreY;
        targetPoint.z = in.player->centreZ;
        // In first person the eye sits at the player's centre, so the target must move 100 units
        // ahead or the two would coincide.
        if (in.firstPerson)
          PYM_MoveAlongAngle3D(&targetPoint.x, &targetPoint.y, &targetPoint.z, in.player->heading,
                               in.firstPersonPitch, 100.0f);
      }
      break;
  }

  switch (positionMode) {
    // The up vector is left as it was; looking straight down needs one that is not vertical.
    case CAMERA_POSITION_ABOVE:
      positionPoint.x = targetPoint.x;
      positionPoint.y = in.cameraHeight;
      positionPoint.z = targetPoint.z;
      break;
    case CAMERA_POSITION_FOLLOW:
      positionPoint.x = targetPoint.x;
      // The distance is used twice: 100 lifts the eye by 100 and also moves it 100 along
      // followAngle.
      positionPoint.y = targetPoint.y + (float)followDistance;
      positionPoint.z = targetPoint.z;
      PYM_MoveAlongAngle(&positionPoint.x, &positionPoint.z, followAngle, (float)followDistance);
      break;
    case CAMERA_POSITION_POINT:
      break;
    default:
      if (in.player) {
        positionPoint.x = in.player->centreX;
        positionPoint.z = in.player->centreZ;
        upVector.x = 0.0f;
        if (in.firstPerson) {
          positionPoint.y = in.player->centreY;
          upVector.y = 1.0f;
          upVector.z = 0.0f;
        } else {
          // -z points up the screen.
          positionPoint.y = in.cameraHeight;
          upVector.y = 0.0f;
          upVector.z = -1.0f;
        }
      }
      break;
  }
}

void CameraController::ApplyTo(CameraClass& camera) const {
  camera.SetUpVector(upVector.x, upVector.y, upVector.z);
  camera.SetPosition(positionPoint.x, positionPoint.y, positionPoint.z);
  camera.SetTarget(targetPoint.x, targetPoint.y, targetPoint.z);
  camera.Apply();
}

// Only the modes are reset; points, up vector and follow values stay until Update overwrites them.
void CameraController::Release() {
  targetMode = CAMERA_TARGET_PLAYER;
  positionMode = CAMERA_POSITION_DEFAULT;
}

void Game_ToggleFirstPerson() {
  TheSettings.FirstPerson = !TheSettings.FirstPerson;
  if (!TheSettings.FirstPerson) {
    LogMessage("First person mode off");
  } else {
    LogMessage("First person mode on");
    PYM_PositionMouse(SCREEN_W / 2, SCREEN_H / 2);
  }
  LogMessage("Press F to toggle");
}
