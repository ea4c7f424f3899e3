/*
 * Loads the user settings from an INI file and writes them back without losing what else the file
 * holds. Load asks the toolkit's configuration reader for each key. Save works on the raw lines
 * instead: it reads them grouped by section, sets its own keys in memory and writes everything to
 * a replacement file. Section and key names are spelled out in both, and must agree for a setting
 * to survive a restart. Both take the path from IniName, which the caller sets first.
 */
#include "services/settings.h"

#include <allegro.h>
#include <GL/gl.h>

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/plat_path.h"
#include "platform/plat_replacefile.h"
#include "toolkit/pym_config.h"

Settings TheSettings;

namespace {

const char* const kDefaultMusicPath = "base\\music\\";

// Shared by the Read helpers below, which give meaningful answers only while Load is running.
PYM_ConfigFile settingsFile;  // the file being read by Settings::Load

int ReadInt(const char* section, const char* key, int def) { return settingsFile.GetInt(section, key, def); }

bool ReadBool(const char* section, const char* key, bool def) {
  // Booleans are stored as numbers: any value other than 0 reads as true.
  return settingsFile.GetInt(section, key, def ? 1 : 0) != 0;
}

std::string ReadString(const char* section, const char* key, const char* def) {
  return settingsFile.GetString(section, key, def);
}

// The settings file as lines grouped by section, so a save can set its own
// keys and keep every other line as it was. Names compare as Allegro's do,
// ignoring case.
struct IniSection {
  std::string name;                // "" for the lines before the first section
  std::vector<std::string> lines;  // the header first, for a named section
};

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  // Text made up only of blanks gives an empty string; "  a b \r" gives "a b". The test of b also
  // guards the subtraction, as both positions are npos together.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The key of a "key = value" line, "" for headers, comments and blank lines.
std::string KeyOf(const std::string& line) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == '#' || t[0] == '[') return "";
  size_t eq = t.find('=');
  // " Volume = 80" gives "Volume". A line without '=' has no key, so SetIniValue passes over it
  // and it is kept as it is.
  return eq == std::string::npos ? "" : Trim(t.substr(0, eq));
}

std::vector<IniSection> ReadIni(const std::string& path) {
  // The unnamed first section is always present, so a file that cannot be opened still gives Save
  // something to build on, and back() is valid below.
  std::vector<IniSection> sections(1);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return sections;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Line ends are dropped here and written back as a plain newline, so a file with CR LF ends
    // comes out with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A last line without a newline is still taken, while a final newline adds no empty line:
    // "a\nb\n" gives two lines.
    at = end + 1;
    std::string t = Trim(line);
    if (!t.empty() && t[0] == '[') {
      size_t close = t.find(']');
      // In "[audio]" the bracket closes at 6, so 5 characters from position 1 are the name.
      // Without a closing bracket the rest of the line is the name.
      sections.push_back(IniSection{Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
    }
    sections.back().lines.push_back(line);
  }
  return sections;
}

// Sets the key in its section, after the section's last key, making the
// section at the end when there is none.
void SetIniValue(std::vector<IniSection>& sections, const char* section, const char* key, std::string value) {
  for (char& c : value)
    if (c == '\n' || c == '\r') c = ' ';  // one value, one line
  std::string line = std::string(key) + " = " + value;
  IniSection* s = nullptr;
  for (IniSection& candidate : sections)
    if (!candidate.name.empty() && SameName(candidate.name, section)) {
      s = &candidate;
      break;
    }
  if (!s) {
    IniSection& last = sections.back();
    // A blank line sets the new section apart. It is added before the push_back below, which may
    // move the sections and leave this reference dangling; s is taken after it for the same
    // reason.
    if (!last.lines.empty() && !Trim(last.lines.back()).empty()) last.lines.push_back("");
    sections.push_back(IniSection{section, {std::string("[") + section + "]"}});
    s = &sections.back();
  }
  size_t after = 1;  // just after the header
  for (size_t i = 1; i < s->lines.size(); ++i) {
    std::string k = KeyOf(s->lines[i]);
    if (k.empty()) continue;
    if (SameName(k, key)) {
      // The whole line is replaced, so its own spacing is lost. Later repeats of the key in the
      // section are left alone.
      s->lines[i] = line;
      return;
    }
    after = i + 1;
  }
  s->lines.insert(s->lines.begin() + (long)after, line);
}

void SetIniInt(std::vector<IniSection>& sections, const char* section, const char* key, int value) {
  SetIniValue(sections, section, key, std::to_string(value));
}

void SetIniBool(std::vector<IniSection>& sections, const char* section, const char* key, bool value) {
  SetIniValue(sections, section, key, value ? "1" : "0");
}

// Writes the lines to a temporary file beside the target and puts it in the
// target's place once it is complete.
bool WriteIni(const std::string& path, const std::vector<IniSection>& sections) {
  PLAT_ReplacingFile file;
  std::string why;
  if (!PLAT_OpenReplacing(path, &file, &why)) return false;
  FILE* f = fdopen(file.fd, "wb");
  if (!f) {
    PLAT_DiscardReplacing(&file);
    return false;
  }
  // The stream now owns the descriptor and fclose will close it. Clearing it here keeps the calls
  // below from using a number that is no longer theirs.
  file.fd = -1;
  bool ok = true;
  for (const IniSection& s : sections)
    for (const std::string& line : s.lines)
      if (std::fputs(line.c_str(), f) < 0 || std::fputc('\n', f) == EOF) ok = false;
  // fflush hands the stream's buffer to the system and fsync sends it to the disk, both before the
  // new file takes the old one's place.
  if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) ok = false;
  // Closed even after a failed write, so the stream is released, and checked because closing can
  // itself report an error.
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    PLAT_DiscardReplacing(&file);
    return false;
  }
  return PLAT_CommitReplacing(&file, &why);
}

}  // namespace

// The defaults that count are those given here. The initial values in the class are only zeros and
// false, so EnableLighting, for one, is false until this has run.
void Settings::Load() {
  settingsFile.Load(PLAT_NativePath(IniName).c_str());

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

  // settingsFile outlives the call, so its text is replaced once the last key has been read. New
  // keys must be read above this line.
  settingsFile.SetText("");
}

// Nothing on disk changes until WriteIni at the end. ModActive and ModDirectory are neither saved
// nor loaded, so the mod choice does not carry over through this file.
bool Settings::Save() {
  // The file is read again, so keys and sections this program does not know stay.
  std::string path = PLAT_NativePath(IniName);
  std::vector<IniSection> ini = ReadIni(path);

  SetIniBool(ini, "game", "FirstPerson", FirstPerson);
  SetIniInt(ini, "game", "CameraHeight", CameraHeight);
  SetIniBool(ini, "game", "InvertMouse", InvertMouse);
  SetIniInt(ini, "game", "MouseSensitivity", MouseSensitivity);

  SetIniInt(ini, "audio", "SoundVolume", SoundVolume);
  SetIniInt(ini, "audio", "MusicVolume", MusicVolume);
  SetIniBool(ini, "audio", "ReverseStereo", ReverseStereo);
  SetIniInt(ini, "audio", "SoundTravelDistance", SoundTravelDistance);
  SetIniValue(ini, "audio", "MusicLoadPath", MusicLoadPath);

  SetIniInt(ini, "video", "ScreenWidth", ScreenWidth);
  SetIniInt(ini, "video", "ScreenHeight", ScreenHeight);
  SetIniInt(ini, "video", "bpp", bpp);
  SetIniBool(ini, "video", "FlatShaded", FlatShaded);
  SetIniBool(ini, "video", "EnableLighting", EnableLighting);
  SetIniBool(ini, "video", "EnableFog", EnableFog);
  SetIniInt(ini, "video", "SpriteHeightOffset", SpriteHeightOffset);

  SetIniInt(ini, "other", "MapEditorGridSize", MapEditorGridSize);
  SetIniBool(ini, "other", "AutoWaypointConnect", AutoWaypointConnect);
  SetIniValue(ini, "other", "ImageImportPath", ImageImportPath);
  SetIniValue(ini, "other", "ImageExportPath", ImageExportPath);

  return WriteIni(path, ini);
}

// The same values as the defaults in Load, to be kept in step with them. SoundTravelDistance and
// MusicLoadPath are not reset.
void Settings::ResetAudioDefaults() {
  SoundVolume = 255;
  MusicVolume = 180;
  ReverseStereo = false;
}

// Needs a current OpenGL context, and must be called again after FlatShaded changes, as setting
// the field alone does not reach OpenGL.
void Settings::ApplyShadeModel() { glShadeModel(FlatShaded ? GL_FLAT : GL_SMOOTH); }

// A fixed value equal to Load's default; the user's own CameraHeight does not affect it.
float Settings::GetDefaultCameraHeight() { return 1000.0f; }

void Settings::ClearModState() {
  ModActive = false;
  ModDirectory.clear();
}
