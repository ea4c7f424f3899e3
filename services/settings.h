// Every user setting, read from "mub3d.ini" at start-up and written back at
// shut-down.
#pragma once
#include <string>

class Settings {
 public:
  std::string IniName;        // the settings file, relative to the working folder
  std::string ModDirectory;   // searched before "base" while ModActive
  bool ModActive = false;
  bool FirstPerson = false;
  int CameraHeight = 0;
  bool InvertMouse = false;
  int MouseSensitivity = 0;
  bool FlatShaded = false;
  bool EnableLighting = false;
  bool EnableFog = false;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  int bpp = 0;
  int SpriteHeightOffset = 0;
  int SoundVolume = 0;
  int MusicVolume = 0;
  bool ReverseStereo = false;
  int SoundTravelDistance = 0;
  std::string MusicLoadPath;
  int MapEditorGridSize = 0;
  bool AutoWaypointConnect = false;
  std::string ImageImportPath;
  std::string ImageExportPath;

  // Read every key from IniName (missing keys take their defaults) and write
  // them all back, each under its own section, keeping every line the program
  // does not know. Both leave Allegro's current configuration file as it was.
  // Save replaces the file only once the new one is complete; false when it
  // could not (the old file then stays).
  void Load();
  bool Save();
  // The audio panel's "Defaults".
  void ResetAudioDefaults();
  // Flat or smooth OpenGL shading, from FlatShaded.
  void ApplyShadeModel();
  float GetDefaultCameraHeight();
  // No mod folder is in use.
  void ClearModState();
  void OptionsDialog();  // the modal options dialog (app/optionsdialog.cpp)
};

extern Settings TheSettings;
