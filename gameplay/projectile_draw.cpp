// Drawing projectiles: models where the camera sees them, bullets and lasers
// as a shimmering textured line.
#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>

#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/projectile.h"
#include "platform/plat_random.h"

void ProjectileObject::Draw() {
  const ProjectileType* type = GetType();
  if (!type) return;
  if (type->type == PROJECTILE_MODEL) {
    // Fetched from the game data again because GetType returns a const pointer; its null check
    // above has already proved typeIndex valid.
    Model& m = TheGameData.ProjectileTypes[typeIndex].model;
    // position is the model's corner, so the half sizes move the sphere to its middle, while
    // DrawAtCorner takes the corner unchanged.
    if (!TheGame.camera.SphereInFrustum(position.x + m.HalfWidth, position.y + m.HalfHeight,
                                        position.z + m.HalfDepth, m.HalfLargestExtent))
      return;
    m.DrawAtCorner(position.x, position.y, position.z, orientation.x.angle, orientation.y.angle,
                   0.0f);
    return;
  }
  if (type->type != PROJECTILE_BULLET && type->type != PROJECTILE_LASER) return;

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLfloat ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
  glBindTexture(GL_TEXTURE_2D, type->LineMask.TextureName);
  // OpenGL rejects a line width of zero or less, so such a type is drawn with width 1.
  glLineWidth((GLfloat)(type->LineWidth > 0 ? type->LineWidth : 1));
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  // Each end gets fresh random texture coordinates from 0 to 2 on every call, which makes the line
  // shimmer between frames.
  glTexCoord2f((float)(PLAT_Rand() % 3), (float)(PLAT_Rand() % 3));
  glVertex3f(position.x, position.y, position.z);
  glTexCoord2f((float)(PLAT_Rand() % 3), (float)(PLAT_Rand() % 3));
  glVertex3f(traceEnd.x, traceEnd.y, traceEnd.z);
  glEnd();
  // GL state outlives this call, so the width and the three switches are reset for whatever is
  // drawn next.
  glLineWidth(1.0f);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
}
