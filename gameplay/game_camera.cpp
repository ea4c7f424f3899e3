// The game's camera controller step: what it looks at and where it stands,
// from the player's object, the followed object and the settings.
#include "services/settings.h"
#include "gameplay/gameclass.h"

static CameraSubject SubjectOf(const GameObject& o) {
  CameraSubject s;
  s.centreX = o.GetCentreX();
  s.centreY = o.GetCentreY();
  s.centreZ = o.GetCentreZ();
  s.heading = o.orientation.y.angle;
  return s;
}

void GameClass::UpdateCamera() {
  CameraFrameInput in;
  CameraSubject playerSubject, followedSubject;
  if (playerObject) {
    playerSubject = SubjectOf(*playerObject);
    in.player = &playerSubject;
  }
  if (cameraControl.targetMode == CAMERA_TARGET_OBJECT) {
    int index = FindObjectIndex(cameraControl.targetObjectId);
    if (index >= 0 && index < (int)objects.size()) {
      followedSubject = SubjectOf(objects[index]);
      in.followed = &followedSubject;
    }
  }
  in.firstPerson = TheSettings.FirstPerson;
  in.firstPersonPitch = player.firstPersonPitch.angle;
  in.cameraHeight = (float)TheSettings.CameraHeight;
  cameraControl.Update(in);
  cameraControl.ApplyTo(camera);
}

void GameClass::ReleaseCamera() {
  cameraControl.Release();
  player.firstPersonPitch = 0.0f;
}
