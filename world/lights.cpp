/*
 * Copies fixed light constants into OpenGL lights 0 and 1 and switches lighting on or off; both
 * set-ups write light 0, so the last one called decides its colours, and the viewer set-up leaves
 * light 1 as it was.
 */
#include "world/lights.h"

#include <GL/gl.h>

#include "services/settings.h"

namespace {

struct LightSetUp {
  GLfloat position[4], ambient[4], diffuse[4], specular[4];
};

// Directional lights (w = 0).
const LightSetUp GameLight0 = {
    {-1.0f, 0.5f, -1.0f, 0.0f}, {0.2f, 0.2f, 0.2f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f, 1.0f}};
const LightSetUp GameLight1 = {
    {1.0f, 0.5f, 1.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 0.5f}, {0.15f, 0.15f, 0.15f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.0f}};
const LightSetUp ViewerLight0 = {
    {1.0f, 0.5f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f, 0.5f}, {0.6f, 0.6f, 0.6f, 0.5f}, {0.8f, 0.8f, 0.8f, 1.0f}};

void SetLight(GLenum light, const LightSetUp& s) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // OpenGL multiplies the position by the modelview matrix at this moment and stores the result.
  // With w = 0 the translation drops out, so the camera's turn matters but not its place.
  glLightfv(light, GL_POSITION, s.position);
  glPopMatrix();
  glLightfv(light, GL_AMBIENT, s.ambient);
  glLightfv(light, GL_DIFFUSE, s.diffuse);
  glLightfv(light, GL_SPECULAR, s.specular);
}

}  // namespace

void Lights::SetGameLights() {
  if (!TheSettings.EnableLighting) return;
  SetLight(GL_LIGHT0, GameLight0);
  SetLight(GL_LIGHT1, GameLight1);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
}

void Lights::SetViewerLight() {
  if (!TheSettings.EnableLighting) return;
  SetLight(GL_LIGHT0, ViewerLight0);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

void Lights::Disable() {
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  glDisable(GL_LIGHTING);
}
