// The fixed lights: two for the game world, one for the model viewers. The
// set-ups act only while the EnableLighting setting is on. Light positions
// pass through the modelview matrix current at the call: set the camera first.
#pragma once

class Lights {
 public:
  void SetGameLights();
  void SetViewerLight();
  // Lights 0 and 1 and lighting off, whatever the setting.
  void Disable();
};
