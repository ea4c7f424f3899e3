// The open console: one key a frame into the input line, and the commands a
// typed line runs against the one game.
#include "gameplay/console_commands.h"

#include <allegro.h>
#include <strings.h>

#include <cstring>
#include <string>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "gameplay/camera.h"
#include "services/console.h"
#include "audio/sounds.h"
#include "gameplay/gameclass.h"
#include "model/model.h"
#include "platform/plat_path.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_console.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "world/lights.h"

namespace {

// Typed keys build up in GameConsole.input, and Enter hands the finished line to
// Console_RunCommand. A line ending in ';' is queued for the scripts; otherwise its first word is
// looked up in kCommands and the handler gets the second word. The handler's CONSOLE_ code travels
// back to Console_HandleKey, where CONSOLE_CLOSE alone becomes the 1 that closes the console. The
// model viewer steps out of this flow: it runs a modal loop of its own and restores the 2D mode
// before it returns.
const char* const kDefaultModel = "models\\objects\\player.ms3d";
const size_t kMapNameMax = 767;  // a buffer of 768 characters

// The chosen path, or "" when the selector is cancelled.
std::string SelectFile(const char* title, const std::string& folder, const char* extension) {
  std::string chosen;
  PYM_ChooseFile(title, folder, {extension}, &chosen);
  return chosen;
}

// Compares the pointer, not the text, so it works only on a pointer that came straight from the
// tokenizer; a copy of the marker's text would count as given.
bool Given(const char* argument) { return argument != PYM_MissingToken; }

int ClearConsole(const char*) {
  GameConsole.Clear();
  return CONSOLE_HANDLED;
}

int Exit(const char*) { return CONSOLE_CLOSE; }

int ListItems(const char*) {
  const std::vector<ItemType>& items = TheGameData.ItemTypes;
  for (size_t i = 0; i < items.size(); ++i)
    LogMessage("%d x %s", TheGame.player.GetItemCount((int)i), items[i].name.c_str());
  return CONSOLE_HANDLED;
}

int ListItemTypes(const char*) {
  const std::vector<ItemType>& items = TheGameData.ItemTypes;
  for (size_t i = 0; i < items.size(); ++i)
    LogMessage("%02d: %s: %d %d %d", (int)i, items[i].name.c_str(), (int)items[i].start,
               (int)items[i].max, items[i].reset ? 1 : 0);
  return CONSOLE_HANDLED;
}

int ListPowerUpTypes(const char*) {
  const std::vector<PowerUpType>& types = TheGameData.PowerUpTypes;
  for (size_t i = 0; i < types.size(); ++i)
    LogMessage("%02d: %s: %d %d %d", (int)i, types[i].name.c_str(), types[i].CreditItem,
               types[i].CreditCount, types[i].model.Loaded ? 1 : 0);
  return CONSOLE_HANDLED;
}

int ModelTest(const char* file) {
  Console_ModelTest(Given(file) ? file : kDefaultModel);
  return CONSOLE_HANDLED;
}

int PlaySound(const char* name) {
  if (!Given(name)) {
    LogMessage("Usage: PlaySound <sound name>");
    return CONSOLE_HANDLED;
  }
  AUD_PlaySoundByName(name);
  return CONSOLE_HANDLED;
}

int ListProjectileTypes(const char*) {
  LogMessage("Projectile types...");
  const std::vector<ProjectileType>& types = TheGameData.ProjectileTypes;
  for (size_t i = 0; i < types.size(); ++i)
    LogMessage("%02d: %s", (int)i, types[i].name.c_str());
  return CONSOLE_HANDLED;
}

int LoadMap(const char* file) {
  std::string name;
  if (Given(file)) {
    name = file;
    // A typed name with a dot anywhere is used as it stands, while "level1" becomes "level1.map".
    if (name.find('.') == std::string::npos) name = PLAT_ReplaceExtension(name, "map");
  } else {
    name = SelectFile("Select Map", GetDataFolderPath("maps\\", true), "map");
  }
  // A longer name is cut, not refused: of 800 characters the first 767 remain.
  if (name.size() > kMapNameMax) name.resize(kMapNameMax);
  // A failed load has logged the map's error and keeps the map in play.
  return TheGame.LoadMap(name.c_str()) ? CONSOLE_CLOSE : CONSOLE_HANDLED;
}

int GiveItem(const char* what) {
  if (strcmp(what, "all") == 0) TheGame.player.GiveAllItems();
  return CONSOLE_HANDLED;
}

int ToggleGodMode(const char*) {
  // GameClass::ApplyDamageToArea reads this flag and, while it is set, skips the player's object
  // before its hit points are touched.
  TheGame.godMode = TheGame.godMode ? 0 : 1;
  LogMessage("%s", TheGame.godMode ? "God mode on" : "God mode off");
  return CONSOLE_HANDLED;
}

int GiveAll(const char*) {
  TheGame.player.GiveAllItems();
  return CONSOLE_HANDLED;
}

struct Command {
  const char* word;
  int (*run)(const char* argument);  // the second token or PYM_MissingToken
};

// Searched from the top without regard to case, so "GOD" finds "god" and the first match wins. A
// new command needs a row here and a handler that returns one of the CONSOLE_ codes.
const Command kCommands[] = {
    {"cls", ClearConsole},
    {"clear", ClearConsole},
    {"exit", Exit},
    {"items", ListItems},
    {"ItemTypes", ListItemTypes},
    {"PowerUpTypes", ListPowerUpTypes},
    {"ModelTest", ModelTest},
    {"PlaySound", PlaySound},
    {"ProjectileTypes", ListProjectileTypes},
    {"map", LoadMap},
    {"GiveItem", GiveItem},
    {"god", ToggleGodMode},
    {"stuff", GiveAll},
};

}  // namespace

int Console_RunCommand(const char* line) {
  // Must come before the test for ';', which reads the character at length minus one.
  if (!line || !*line) return CONSOLE_EMPTY;
  // The last character alone decides: "god;" is queued as a statement and never reaches the
  // command table.
  if (line[strlen(line) - 1] == ';') {
    // Runs with the next update that processes scripts, after the console closes.
    SC_AddScriptToQueue(line, false);
    return CONSOLE_HANDLED;
  }
  PYM_Tokenizer tokens;
  // Tokens beyond the second are never read.
  tokens.Split(line);
  const char* word = tokens.GetToken(0);
  for (const Command& c : kCommands)
    if (strcasecmp(word, c.word) == 0) return c.run(tokens.GetToken(1));
  return CONSOLE_NO_COMMAND;
}

int Console_HandleKey(int key) {
  std::string& input = GameConsole.input;
  // The scancode lies above the low eight bits, so the shift finds the key whatever character came
  // with it: 59 << 8 is 15104, and 15104 >> 8 is 59 again.
  switch (key >> 8) {
    case KEY_ESC:
    case KEY_TILDE:
      return 1;
    case KEY_BACKSPACE:
      if (!input.empty()) input.pop_back();
      return 0;
    case KEY_ENTER: {
      // A copy, so that the text is still there for the message below whatever the command does to
      // the console.
      const std::string line = input;
      // Goes through "%s" so that a percent sign in the typed line is not read as a format.
      GameConsole.AddLine("%s", line.c_str());
      const int result = Console_RunCommand(line.c_str());
      if (result == CONSOLE_NO_COMMAND)
        LogMessage("No command or game variable \"%s\"", line.c_str());
      // Cleared whatever the result, so an unknown command has to be typed again.
      GameConsole.input.clear();
      return result == CONSOLE_CLOSE ? 1 : 0;
    }
    default: {
      // Keys without a printable character (arrows, function keys, Tab) add nothing.
      const unsigned char c = (unsigned char)(key & 0xff);
      if (c >= 32 && c != 127 && (int)input.size() < CONSOLE_INPUT_MAX) input.push_back((char)c);
      return 0;
    }
  }
}

int Console_TakeKeys() {
  int result = 0;
  while (result == 0 && PYM_KeyPressed()) result = Console_HandleKey(PYM_ReadKey());
  // What follows a closing key is not the game's.
  PYM_ClearKeyBuffer();
  return result;
}

int Console_Update() {
  // Drawn before the keys are taken, so a typed character shows from the next frame on.
  GameConsole.Draw();
  return Console_TakeKeys();
}

// -- model viewer ---------------------------------------------------------------

// A key that acts once: true after it has been pressed and let go.
static bool Released(int scancode) {
  if (!PYM_KeyDown(scancode)) return false;
  // Blocks until the key is up; without the wait, a held A would toggle the rotation on every
  // frame.
  PYM_WaitKeyReleased(scancode);
  return true;
}

// Runs once per viewer frame, so the turning speed follows the frame rate. The number keys set the
// yaw outright in units of 256 to a turn: key 3 gives 3 * 32 = 96, which is 135 degrees, and key 8
// gives 256 & 255 = 0.
void Console_ViewerKeys(ConsoleViewerState& v) {
  const float step = 2.0f;
  // The spin adds to the held keys rather than replacing them: with Left held, y gets +2 and then
  // -2 and stands still.
  if (v.autoRotate) {
    v.x += step;
    v.y += step;
    v.z += step;
  }
  if (PYM_KeyDown(KEY_LEFT))
    v.y -= step;
  else if (PYM_KeyDown(KEY_RIGHT))
    v.y += step;
  if (PYM_KeyDown(KEY_UP))
    v.x -= step;
  else if (PYM_KeyDown(KEY_DOWN))
    v.x += step;
  if (PYM_KeyDown(KEY_Z))
    v.z += step;
  else if (PYM_KeyDown(KEY_X))
    v.z -= step;
  // Comes after the steps above, so all three angles are exactly 0 while R is held, even during
  // auto-rotation.
  if (PYM_KeyDown(KEY_R)) v.x = v.y = v.z = 0;
  // Eight views 45 degrees apart; 8 comes back round to 0.
  for (int i = 0; i < 8; ++i)
    if (Released(KEY_1 + i)) v.y = (float)(((i + 1) * 32) & 255);
  if (Released(KEY_A)) v.autoRotate = !v.autoRotate;
  if (Released(KEY_ESC) || PYM_CloseRequested()) v.done = true;
}

void Console_ModelTest(const char* file) {
  Model model;
  const std::string path = ResolveDataFile(file);
  if (!model.Load(path.c_str())) {
    LogMessage("%s", model.ErrorText.c_str());
    model.Unload();  // frees the model data a failed load keeps
    return;
  }

  // The console runs inside the frame's 2D mode; the viewer draws in 3D.
  const bool was2D = PYM_In2D;
  if (was2D) PYM_End2D(0);

  CameraClass camera;
  Lights lights;
  camera.SetTarget(0, 0, 0);
  camera.SetUpVector(0, 1, 0);
  ConsoleViewerState view;
  const float position[3] = {0, 0, 0};  // the model stays at the origin
  const int rowHeight = PYM_FontHeight(PYM_FontStandard);
  static const char* const kHelp[] = {"Keys:",          "Up/Down = X (pitch)", "Left/Right = Y (yaw)",
                                      "Z/X = Z (roll)", "R = reset view",      "A = Toggle auto rotation"};

  while (!view.done) {
    PYM_InputFrame();
    PYM_ClearScreen(PYM_ColourLightBlue);
    // The distance grows with the model: a Depth of 20 puts the camera at z = 60, looking back at
    // the origin.
    camera.SetPosition(0, 0, 3.0f * model.Depth);
    camera.Apply();
    lights.SetViewerLight();
    model.Draw(position[0], position[1], position[2], view.x, view.y, view.z);
    // The viewer light serves the model alone and is off before the text is drawn.
    lights.Disable();

    PYM_Begin2D();
    PYM_TextPrintf(1, 0, PYM_ColourWhite, "%s", file);
    PYM_TextPrintf(1, rowHeight, PYM_ColourWhite, "Orientation X: %.0f, Y: %.0f, Z: %.0f ",
                   view.x, view.y, view.z);
    PYM_TextPrintf(1, 2 * rowHeight, PYM_ColourWhite, "Position X: %.02f, Y: %.02f, Z: %.02f",
                   position[0], position[1], position[2]);
    // The 6 is the number of entries in kHelp, shown on text rows 3 to 8; a new help line needs
    // both changed.
    for (int i = 0; i < 6; ++i)
      PYM_TextPrintf(1, (3 + i) * rowHeight, PYM_ColourWhite, "%s", kHelp[i]);
    PYM_End2DAndFlip();

    Console_ViewerKeys(view);
  }

  model.Unload();
  // Console_TakeKeys is still in its loop when this command returns, so keys left over from the
  // viewer would be typed into the input line, and a left-over Esc would close the console.
  PYM_ClearKeyBuffer();
  if (was2D) PYM_Begin2D();
}
