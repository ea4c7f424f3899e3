// The modal options dialog of the settings.
#include "services/propertypanel.h"
#include "services/settings.h"

// The panel holds pointers to these fields, so an edit changes the settings at once and there is
// no way to cancel it; the shade model is applied after the dialog closes.
void Settings::OptionsDialog() {
  PropertyPanel panel;
  panel.Init("Options");
  panel.AddSection("Game");
  panel.AddBool("First Person View", &FirstPerson);
  panel.AddBool("Invert Mouse", &InvertMouse);
  panel.AddInt("Mouse Sensitivity", &MouseSensitivity, 0, 20);
  panel.AddSection("Video");
  panel.AddBool("Flat Shaded", &FlatShaded);
  panel.AddBool("Enable Lighting", &EnableLighting);
  panel.AddBool("Enable Fog", &EnableFog);
  panel.RunModal();
  panel.Clear();
  ApplyShadeModel();
}
