// The menu's preview: a showcase model turning behind the items, sliding out
// to the right after a while and the next one sliding in from the left.
#include <vector>

#include "app/menuscreen.h"
#include "gamedata/gamedata.h"
#include "gameplay/camera.h"
#include "model/model.h"
#include "platform/plat_random.h"
#include "world/lights.h"

namespace {

const int kTicksShown = 360;   // ticks in the centre before it slides out
const float kSlideStep = 15.0f;
const float kLeaveX = 500.0f;  // past this it has left on the right
const float kEnterX = -500.0f; // where the next one starts

}  // namespace

Model* MenuScreen::PreviewModel() const {
  if (previewKind == MENU_PREVIEW_OBJECT_TYPE && previewRecord >= 0 &&
      previewRecord < (int)TheGameData.ObjectTypes.size())
    return &TheGameData.ObjectTypes[previewRecord].model;
  if (previewKind == MENU_PREVIEW_POWER_UP && previewRecord >= 0 &&
      previewRecord < (int)TheGameData.PowerUpTypes.size())
    return &TheGameData.PowerUpTypes[previewRecord].model;
  return nullptr;
}

void MenuScreen::PickPreview() {
  bool objectType = PLAT_Rand() % 3 != 0;
  const std::vector<int>& list =
      objectType ? TheGameData.ShowcaseObjectTypes : TheGameData.ShowcasePowerUps;
  if (!list.empty()) {
    int record = list[PLAT_Rand() % (int)list.size()];
    if (objectType && record >= 0 && record < (int)TheGameData.ObjectTypes.size()) {
      previewKind = MENU_PREVIEW_OBJECT_TYPE;
      previewRecord = record;
      previewName = TheGameData.ObjectTypes[record].name;
    } else if (!objectType && record >= 0 && record < (int)TheGameData.PowerUpTypes.size()) {
      previewKind = MENU_PREVIEW_POWER_UP;
      previewRecord = record;
      previewName = TheGameData.PowerUpTypes[record].name;
    }
  }
  previewTicks = 0;
}

void MenuScreen::UpdatePreview() {
  if (!PreviewModel()) PickPreview();
  Model* model = PreviewModel();
  if (!model) return;
  model->Animate();
  if (!PYM_FrameTimerTick(&previewTimer)) return;
  ++previewTicks;
  float yaw = previewRotation.y.angle + 2.0f;
  if (yaw >= 256.0f) yaw -= 256.0f;
  previewRotation.y.angle = yaw;
  if (previewTicks > kTicksShown) {
    previewPosition.x += kSlideStep;
    if (previewPosition.x > kLeaveX) {
      PickPreview();
      previewPosition.x = kEnterX;
    }
  } else if (previewPosition.x < 0.0f) {
    previewPosition.x += kSlideStep;
  }
}

void MenuScreen::DrawPreview() {
  CameraClass camera;
  camera.SetPosition(0.0f, 120.0f, 220.0f);
  camera.SetTarget(0.0f, 0.0f, 0.0f);
  camera.Apply();
  UpdatePreview();
  Model* model = PreviewModel();
  if (!model) return;
  Lights lights;
  lights.SetViewerLight();
  model->Draw(previewPosition.x, 0.0f, 0.0f, 0.0f, previewRotation.y.angle, 0.0f, -1);
  lights.Disable();
}
