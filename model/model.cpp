/*
 * Turns a model file into one OpenGL display list per animation frame and plays those lists back.
 * Load has msModel read the file, shifts the geometry to the middle of its box, then poses each
 * frame and records it, so drawing needs no skeleton work. Animate only moves a fractional frame
 * number by the clock, and Draw picks the list from it. Loading, drawing and unloading all need
 * the OpenGL context that holds the lists.
 */
#include "model/model.h"

#include <allegro.h>
#include <alleggl.h>

#include <GL/gl.h>

#include "platform/plat_clock.h"

// Load leaves this clock alone, so the first Animate on a loaded model counts the time since
// construction.
Model::Model() { LastClock = PLAT_MonotonicMillis(); }

bool Model::Load(const char* path) {
  if (Loaded) Unload();
  // After a failed Load the msModel is still owned, and the next attempt uses it again.
  if (!OwnsModelData) {
    ModelData = new msModel();
    OwnsModelData = true;
  }
  if (!ModelData->Load(path)) {
    ErrorText = std::string("Unable to load model from ") + path;
    return false;
  }
  // Centring moves vertices and root joints, so it must precede the skeleton set-up; the lists
  // come last because they record the finished poses.
  CentreAndMeasure();
  ModelData->SetupJoints();
  ModelData->SetFrame(-1.0f);
  BuildDisplayLists();
  Loaded = true;
  return true;
}

// Centres x and z only; y keeps the file's height. With x from 2 to 6, Width is 4 and the offset
// -2 - 2 = -4, giving a box from -2 to 2.
void Model::CentreAndMeasure() {
  msModel& m = *ModelData;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  // A model without vertices keeps an empty box at the origin.
  if (!m.vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the box when the model lies away from
    // it.
    for (int i = 0; i < 3; ++i) lo[i] = hi[i] = m.vertices[0].position[i];
    for (const msVertex& v : m.vertices)
      for (int i = 0; i < 3; ++i) {
        if (v.position[i] < lo[i]) lo[i] = v.position[i];
        if (v.position[i] > hi[i]) hi[i] = v.position[i];
      }
  }
  Width = hi[0] - lo[0];
  Height = hi[1] - lo[1];
  Depth = hi[2] - lo[2];
  float offset[3] = {-lo[0] - Width * 0.5f, 0.0f, -lo[2] - Depth * 0.5f};
  for (msVertex& v : m.vertices)
    for (int i = 0; i < 3; ++i) v.position[i] += offset[i];
  // Only joints without a known parent move. A child's position is relative to its parent, so
  // shifting it too would apply the offset twice.
  for (msJoint& j : m.joints)
    if (m.FindJointByName(j.parentName) < 0)
      for (int i = 0; i < 3; ++i) j.position[i] += offset[i];
  CentreOffset.x = offset[0];
  CentreOffset.y = offset[1];
  CentreOffset.z = offset[2];
  BoxMin.x = lo[0] + offset[0];
  BoxMin.y = lo[1];
  BoxMin.z = lo[2] + offset[2];
  BoxMax.x = hi[0] + offset[0];
  BoxMax.y = hi[1];
  BoxMax.z = hi[2] + offset[2];
  HalfWidth = Width * 0.5f;
  HalfHeight = Height * 0.5f;
  HalfDepth = Depth * 0.5f;
  LargestExtent = Width;
  if (Height > LargestExtent) LargestExtent = Height;
  if (Depth > LargestExtent) LargestExtent = Depth;
  HalfLargestExtent = LargestExtent * 0.5f;
}

// The lists form one block, frame n at DisplayListBase + n. If no block can be had, ListCount is 0
// and ListsBuilt stays false: Load still succeeds, but Draw shows nothing.
void Model::BuildDisplayLists() {
  if (ListsBuilt) {
    glDeleteLists(DisplayListBase, ListCount);
    ListsBuilt = false;
  }
  // A model that claims no frames still gets one list, of its first pose.
  int count = ModelData->BakedFrameCount();
  DisplayListBase = glGenLists(count);
  if (DisplayListBase == 0) {
    ListCount = 0;
    return;
  }
  ListCount = count;
  ModelData->ForEachBakedFrame(
      [](void* context, int frame) {
        Model* self = (Model*)context;
        glNewList(self->DisplayListBase + frame, GL_COMPILE);
        self->DrawPose();
        glEndList();
      },
      this);
  ListsBuilt = true;
}

// Records already transformed corners, so the list keeps this pose when the skeleton moves on.
// Materials are set outside glBegin, where state changes are allowed, and the closing
// ApplyMaterial(-1) stops the last group's settings from reaching later drawing.
void Model::DrawPose() {
  msModel& m = *ModelData;
  glEnable(GL_DEPTH_TEST);
  if (m.groups.empty()) {
    ApplyMaterial(-1);
    return;
  }
  for (const msGroup& g : m.groups) {
    ApplyMaterial(g.materialIndex);
    glBegin(GL_TRIANGLES);
    for (uint16_t ti : g.triangleIndices) {
      const msTriangle& t = m.triangles[ti];
      for (int j = 0; j < 3; ++j) {
        const msVertex& v = m.vertices[t.vertexIndices[j]];
        float normal[3], pos[3];
        // Texture coordinate and normal go before glVertex3fv, which takes whatever values are
        // current.
        glTexCoord2f(t.s[j], t.t[j]);
        m.TransformNormal(v, t.vertexNormals[j], normal);
        glNormal3fv(normal);
        m.TransformVertex(v, pos);
        glVertex3fv(pos);
      }
    }
    glEnd();
  }
  ApplyMaterial(-1);
}

// An index outside the material table, such as -1 for a group without one, selects the plain
// untextured state at the end.
void Model::ApplyMaterial(int index) {
  msModel& m = *ModelData;
  if (index >= 0 && index < m.GetMaterialCount()) {
    const msMaterial& mat = m.materials[index];
    glEnable(GL_TEXTURE_2D);
    if (mat.transparency < 1.0f || (mat.mode & 0x40)) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(1, 1, 1, mat.transparency);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
      if (m.transparencyMode == 0) {
        glDepthMask(GL_FALSE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
      } else if (m.transparencyMode == 2) {
        glDepthMask(GL_TRUE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, m.alphaRef);
      }
    } else {
      glDisable(GL_BLEND);
      glColor4f(1, 1, 1, 1);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }
    // Sphere mapping makes OpenGL compute s and t from the normals, overriding the coordinates
    // DrawPose sends.
    if (mat.mode & 0x80) {
      glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
      glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
      glEnable(GL_TEXTURE_GEN_S);
      glEnable(GL_TEXTURE_GEN_T);
    } else {
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
    }
    glBindTexture(GL_TEXTURE_2D, mat.TextureName());
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mat.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mat.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mat.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, mat.emissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, mat.shininess);
    return;
  }
  // These are OpenGL's own initial material values.
  static const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  static const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  static const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glDepthMask(GL_TRUE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

void Model::Draw(float x, float y, float z, float rotX, float rotY, float rotZ, int frame) {
  if (!Loaded || !ListsBuilt) return;
  int list = frame;
  // The fraction is dropped and the result held in range: with 30 lists, 12.7 draws list 12 and
  // 30.5 draws list 29.
  if (frame == -1) {
    float f = CurrentFrame;
    list = f >= (float)ListCount ? ListCount - 1 : (f >= 0.0f ? (int)f : 0);
  }
  if (list < 0 || list >= ListCount) return;
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(x, y, z);
  // A full turn is 256 steps of 360 / 256 = 1.40625 degrees, so 64 is 90 degrees. Matrix calls act
  // on vertices in reverse: z turn, x turn, y turn, then the move.
  if (rotY != 0.0f) glRotatef(rotY * 1.40625f, 0, -1, 0);
  if (rotX != 0.0f) glRotatef(rotX * 1.40625f, 1, 0, 0);
  if (rotZ != 0.0f) glRotatef(rotZ * 1.40625f, 0, 0, 1);
  glCallList(DisplayListBase + list);
  glPopMatrix();
}

// BoxMin is negative half the size after centring: with Width 4, x = 10 draws the centre at 12.
// The corner is that of the unrotated box.
void Model::DrawAtCorner(float x, float y, float z, float rotX, float rotY, float rotZ, int frame) {
  Draw(x - BoxMin.x, y, z - BoxMin.z, rotX, rotY, rotZ, frame);
}

void Model::Animate() {
  if (!Loaded) return;
  int64_t now = PLAT_MonotonicMillis();
  // At 24 frames a second, 500 ms adds 12 frames. Time past the end is not carried over the
  // restart, and the negated test below also catches a NaN.
  CurrentFrame += (float)((now - LastClock) / 1000.0 * ModelData->animationFps);
  LastClock = now;
  // One restart, at frame 1 (frame 0 when the model has only one).
  if (!(CurrentFrame < (float)ListCount)) CurrentFrame = ListCount > 1 ? 1.0f : 0.0f;
}

void Model::Unload() {
  if (Loaded) {
    if (ListsBuilt) {
      glDeleteLists(DisplayListBase, ListCount);
      ListsBuilt = false;
    }
    if (ProjectionsBuilt) {
      destroy_bitmap(TopView);
      destroy_bitmap(SideView);
      TopView = SideView = nullptr;
      ProjectionsBuilt = false;
    }
    Loaded = false;
  }
  // Also after a failed load, whose model data stays allocated.
  if (OwnsModelData) {
    ModelData->Clear();
    delete ModelData;
    ModelData = nullptr;
    OwnsModelData = false;
  }
}
