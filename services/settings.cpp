#include "services/settings.h"

#include <allegro.h>
#include <GL/gl.h>

#include "platform/plat_path.h"

Settings TheSettings;

namespace {

const char* const kDefaultMusicPath = "base\\music\\";

int ReadInt(const char* section, const char* key, int def) { return get_config_int(section, key, def); }

bool ReadBool(const char* section, const char* key, bool def) {
  return get_config_int(section, key, def ? 1 : 0) != 0;
}

std::string ReadString(const char* section, const char* key, const char* def) {
  const char* value = get_config_string(section, key, def);
  return value ? value : "";
}

void WriteBool(const char* section, const char* key, bool value) {
  set_config_int(section, key, value ? 1 : 0);
}

// Allegro removes a key written with an empty text; a blank keeps the key in
// the file and reads back as empty.
void WriteString(const char* section, const char* key, const std::string& value) {
  set_config_string(section, key, value.empty() ? " " : value.c_str());
}

}  // namespace

void Settings::Load() {
  push_config_state();
  set_config_file(PLAT_NativePath(IniName).c_str());

  FirstPerson = ReadBool("game", "FirstPerson", false);
  CameraHeight = ReadInt("game", "CameraHeight", 1000);
  InvertMouse = ReadBool("game", "InvertMouse", false);
  MouseSensitivity = ReadInt("game", "MouseSensitivity", 10);

  SoundVolume = ReadInt("audio", "SoundVolume", 255);
  MusicVolume = ReadInt("audio", "MusicVolume", 180);
  ReverseStereo = ReadBool("audio", "ReverseStereo", false);
  SoundTravelDistance = ReadInt("audio", "SoundTravelDistance", 2000);
  MusicLoadPath = ReadString("audio", "MusicLoadPath", kDefaultMusicPath);

  ScreenWidth = ReadInt("video", "ScreenWidth", 1024);
  ScreenHeight = ReadInt("video", "ScreenHeight", 768);
  bpp = ReadInt("video", "bpp", 32);
  FlatShaded = ReadBool("video", "FlatShaded", false);
  EnableLighting = ReadBool("video", "EnableLighting", true);
  EnableFog = ReadBool("video", "EnableFog", true);
  SpriteHeightOffset = ReadInt("video", "SpriteHeightOffset", 2);

  MapEditorGridSize = ReadInt("other", "MapEditorGridSize", 0);
  AutoWaypointConnect = ReadBool("other", "AutoWaypointConnect", false);
  ImageImportPath = ReadString("other", "ImageImportPath", "");
  ImageExportPath = ReadString("other", "ImageExportPath", "");

  pop_config_state();
}

void Settings::Save() {
  push_config_state();
  // Selecting the file reads it again, so keys this program does not know stay.
  set_config_file(PLAT_NativePath(IniName).c_str());

  WriteBool("game", "FirstPerson", FirstPerson);
  set_config_int("game", "CameraHeight", CameraHeight);
  WriteBool("game", "InvertMouse", InvertMouse);
  set_config_int("game", "MouseSensitivity", MouseSensitivity);

  set_config_int("audio", "SoundVolume", SoundVolume);
  set_config_int("audio", "MusicVolume", MusicVolume);
  WriteBool("audio", "ReverseStereo", ReverseStereo);
  set_config_int("audio", "SoundTravelDistance", SoundTravelDistance);
  WriteString("audio", "MusicLoadPath", MusicLoadPath);

  set_config_int("video", "ScreenWidth", ScreenWidth);
  set_config_int("video", "ScreenHeight", ScreenHeight);
  set_config_int("video", "bpp", bpp);
  WriteBool("video", "FlatShaded", FlatShaded);
  WriteBool("video", "EnableLighting", EnableLighting);
  WriteBool("video", "EnableFog", EnableFog);
  set_config_int("video", "SpriteHeightOffset", SpriteHeightOffset);

  set_config_int("other", "MapEditorGridSize", MapEditorGridSize);
  WriteBool("other", "AutoWaypointConnect", AutoWaypointConnect);
  WriteString("other", "ImageImportPath", ImageImportPath);
  WriteString("other", "ImageExportPath", ImageExportPath);

  flush_config_file();
  pop_config_state();
}

void Settings::ResetAudioDefaults() {
  SoundVolume = 255;
  MusicVolume = 180;
  ReverseStereo = false;
}

void Settings::ApplyShadeModel() { glShadeModel(FlatShaded ? GL_FLAT : GL_SMOOTH); }

float Settings::GetDefaultCameraHeight() { return 1000.0f; }

void Settings::ClearModState() {
  ModActive = false;
  ModDirectory.clear();
}
