// The tile editor's commands, mouse and files on memory bitmaps, with its
// dialogs answered by the test.
#include "editors/tileeditor.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include "services/messagelog.h"
#include "services/settings.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "tests/support/cpp/test_scratch.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer puts its own allocator in place of malloc, so the C library's statistics no
// longer follow the heap. Its runtime exports this counter, declared here by hand.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif
#include <malloc.h>

namespace {

// Live heap bytes (under AddressSanitizer without its quarantine).
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  // This counts bytes in use inside the malloc arenas, not large blocks that are mapped on their
  // own. The tile bitmaps of about 4 KiB are far below that size, so a leaked set of them shows up
  // here.
  return mallinfo2().uordblks;
#endif
}

// Binary mode keeps each byte as stored, so two reads can be compared to prove that a file was not
// rewritten. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The dialogs as the test answers them; every question is kept.
struct FakeDialogs {
  // Messages and errors land in the same list as questions, marked by a prefix such as "message:
  // ". An empty list therefore means that no question, prompt, message or error came up; the file,
  // colour and tile dialogs are recorded in other fields.
  std::vector<std::string> asked;
  std::deque<bool> yes;            // yes/no answers in turn; none left: no
  std::deque<std::string> files;   // chosen files in turn; none left: Cancel
  std::vector<std::string> fileTitles, fileStarts;
  std::function<bool(char*, int)> edit;  // the text box; null: Cancel
  std::string offered;                   // what the text box was given
  int number = 0;
  bool numberOk = false;
  // With picked at -1 the tile picker answers as if cancelled. pickerOpenedOn starts at -2, which
  // is neither a tile number nor that cancel value, so a picker that was never opened can be told
  // apart.
  int picked = -1, pickerOpenedOn = -2;
  int colourAsked = 0, waits = 0;
  // A negative value leaves the drawing colour as it was; the dialog still counts as opened.
  int newColour = -1;

  // Each callback captures this, so the FakeDialogs object must outlive the returned set and stay
  // at the same address. Assigning a fresh FakeDialogs to the same variable is fine: the callbacks
  // then see the new answers.
  TileEditorDialogs Make() {
    TileEditorDialogs ui;
    ui.yesNo = [this](const std::string& t) {
      asked.push_back(t);
      if (yes.empty()) return false;
      bool a = yes.front();
      yes.pop_front();
      return a;
    };
    ui.chooseFile = [this](const char* title, const std::string& start,
                           const std::vector<std::string>&, std::string* chosen) {
      // Title and start folder are recorded before the cancel check, so a cancelled dialog still
      // leaves a trace. On cancel, *chosen is not touched.
      fileTitles.push_back(title);
      fileStarts.push_back(start);
      if (files.empty()) return false;
      *chosen = files.front();
      files.pop_front();
      return true;
    };
    ui.number = [this](int* value, int min, int max, const char* prompt) {
      // The allowed range is recorded with the prompt, as in "Tile Height -1024..1024", so one
      // comparison checks the prompt and both limits.
      asked.push_back(std::string(prompt) + " " + std::to_string(min) + ".." + std::to_string(max));
      if (numberOk) *value = number;
      return numberOk;
    };
    ui.text = [this](char* buffer, int maxLength, const char* prompt) {
      asked.push_back(prompt);
      // The copy has to be taken before edit runs, because edit overwrites this same buffer.
      offered = buffer;
      // The limit counts characters without the terminator: a full text puts its '\0' at
      // buffer[64], so the caller's buffer needs at least 65 bytes.
      EXPECT_EQ(maxLength, 64);
      return edit ? edit(buffer, maxLength) : false;
    };
    ui.selectColour = [this](PYM_ColourValue* c) {
      ++colourAsked;
      if (newColour >= 0) c->Set(newColour);
    };
    ui.pickTile = [this](Tileset&, int current) {
      pickerOpenedOn = current;
      return picked;
    };
    ui.message = [this](const std::string& t) { asked.push_back("message: " + t); };
    ui.errorReading = [this](const std::string& n) { asked.push_back("Error reading " + n); };
    ui.errorWriting = [this](const std::string& n) { asked.push_back("Error writing " + n); };
    ui.waitMouseReleased = [this] { ++waits; };
    return ui;
  }
};

// Gives an empty string when nothing has been logged yet, so a check that a certain message is not
// the last one also holds on an empty log.
std::string LastLog() {
  std::vector<std::string> lines = TestLogLines(MessageLogFile);
  return lines.empty() ? std::string() : lines.back();
}

// A pattern with every pixel different, and magenta in a few places.
void Pattern(BITMAP* b, int seed) {
  // Column and row each feed their own channel in steps of 8, so a moved pixel can be recognised.
  // With seed 11, pixel (3, 2) becomes red 24 + 11 = 35, green 16, blue 3 + 2 + 11 = 16. The mask
  // with 255 keeps seeds such as 1023 in range.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) putpixel(b, x, y, makecol((x * 8 + seed) & 255, y * 8, (x + y + seed) & 255));
  // Magenta is Allegro's mask colour at these depths, which masked drawing skips. A command that
  // copied with masking would leave holes at these three places. None of them lands on another
  // under a flip, a mirror or a quarter turn.
  putpixel(b, 0, 0, makecol(255, 0, 255));
  putpixel(b, 7, 30, makecol(255, 0, 255));
  putpixel(b, 31, 12, makecol(255, 0, 255));
}

// Pixels come out row by row, so (x, y) is at index y * width + x. Comparing two of these lists
// compares whole bitmaps without keeping either one alive.
std::vector<int> Pixels(BITMAP* b) {
  std::vector<int> p;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) p.push_back(getpixel(b, x, y));
  return p;
}

// Each test gets an editor opened on its own tileset, with fake answering the dialogs through ui.
// SetUp and TearDown are also called by hand in the command table, so they must work as a
// repeatable pair on the same object.
class TileEditorTest : public ::testing::Test {
 public:
  // Runs once for the whole suite, so Allegro's global state is shared by the tests. A test that
  // changes it, such as the colour conversion, has to set it back.
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
    PYM_InitColours();
  }
  void SetUp() override {
    // Each test logs to a new, empty temporary file, so LastLog cannot return a line from an
    // earlier test.
    if (MessageLogFile) fclose(MessageLogFile);
    MessageLogFile = tmpfile();
    // The callbacks must exist before TE_Open, which is handed them.
    ui = fake.Make();
    ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
  }
  void TearDown() override {
    if (MessageLogFile) fclose(MessageLogFile);
    // Without this reset, the next SetUp would see a stale pointer and close the same stream
    // twice.
    MessageLogFile = nullptr;
    // TE_Close is given only the editor state, so the tile bitmaps are released separately by the
    // tileset.
    TE_Close(s);
    tiles.ReleaseTiles();
  }
  // The bitmap is looked up on each call. A pointer kept across New Tileset or a reopening could
  // refer to a bitmap that has since been freed.
  BITMAP* Image(int n) { return tiles.Tiles[n].Bitmap; }
  BITMAP* Current() { return tiles.Tiles[s.currentTile].Bitmap; }
  // Returns true only when the command ends the editor, as a confirmed exit does; other commands
  // return false.
  bool Run(int command) { return TE_RunCommand(s, tiles, command, ui); }

  TestScratchFolder folder{"mubtileed"};
  FakeDialogs fake;
  TileEditorDialogs ui;
  TileEditorState s;
  Tileset tiles;
};

TEST_F(TileEditorTest, OpensOnBlankTilesWithItsToolbar) {
  EXPECT_EQ(s.toolbar.title, "(unsaved file) - Mub3D Tile Editor");
  EXPECT_EQ(s.fileName, "(unsaved file)");
  EXPECT_TRUE(tiles.EditorMode);
  EXPECT_EQ(s.zoom, 20);
  EXPECT_EQ(s.drawingColour.Get(), makecol(255, 255, 255));
  EXPECT_FALSE(s.clipboardFull);
  // Tiles are numbered from 0 inside and from 1 on the status line, so index 0 reads "Tile 1 of
  // 1024".
  EXPECT_EQ(TE_StatusLine(s, tiles), "Tile 1 of 1024 - (none) - Land - Height: 0");

  ASSERT_EQ(s.toolbar.buttons.size(), 30u);
  const auto& table = TE_ToolbarButtons();
  int separators = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const PYM_Button& b = s.toolbar.buttons[i];
    // An empty caption marks a separator. It takes up a toolbar position but maps to no command:
    // 23 commands and 7 separators make the 30 entries.
    if (!table[i].caption[0]) {
      EXPECT_EQ(b.type, PYM_ButtonSeparator) << i;
      EXPECT_EQ(TE_CommandOfButton((int)i), TE_CMD_NONE) << i;
      ++separators;
      continue;
    }
    EXPECT_EQ(b.text, table[i].caption) << i;
    EXPECT_EQ(b.hotkey, table[i].key) << i;
  }
  EXPECT_EQ(separators, 7);
}

TEST_F(TileEditorTest, ToolbarPositionsMapToTheirCommands) {
  // Positions count the separators too, which is why 5, 7, 16, 19, 22, 25 and 28 are missing here.
  // Inserting a button or separator shifts each later position and must be matched in this table.
  const struct {
    int position;
    const char* caption;
    int command;
    int key;
  } cases[] = {
      {0, "New Tileset", TE_CMD_NEW, KEY_N},
      {1, "Load Tileset", TE_CMD_LOAD, KEY_F3},
      {2, "Save Tileset", TE_CMD_SAVE, KEY_F2},
      {3, "Save Tileset As", TE_CMD_SAVE_AS, KEY_A},
      {4, "Exit Tile Editor", TE_CMD_EXIT, KEY_ESC},
      {6, "Goto Tile", TE_CMD_GOTO, KEY_G},
      {8, "Select Drawing Colour", TE_CMD_SELECT_COLOUR, KEY_C},
      {9, "Zoom In", TE_CMD_ZOOM_IN, KEY_PLUS_PAD},
      {10, "Zoom Out", TE_CMD_ZOOM_OUT, KEY_MINUS_PAD},
      {11, "Copy Tile", TE_CMD_COPY, KEY_F5},
      {12, "Paste Tile", TE_CMD_PASTE, KEY_F6},
      {13, "Flip", TE_CMD_FLIP, KEY_F},
      {14, "Mirror", TE_CMD_MIRROR, KEY_M},
      {15, "Rotate", TE_CMD_ROTATE, KEY_R},
      {17, "Change Tile Passable Type", TE_CMD_TYPE, KEY_Y},
      {18, "Change Tile Height", TE_CMD_HEIGHT, KEY_H},
      {20, "Previous Tile", TE_CMD_PREVIOUS, KEY_LEFT},
      {21, "Next Tile", TE_CMD_NEXT, KEY_RIGHT},
      {23, "Change Tile Description", TE_CMD_DESCRIPTION, KEY_D},
      {24, "Advanced Tile Properties", TE_CMD_ADVANCED, KEY_P},
      {26, "Import Image", TE_CMD_IMPORT_IMAGE, KEY_I},
      {27, "Export Image", TE_CMD_EXPORT_IMAGE, KEY_E},
      {29, "Import Classic Mub Tileset", TE_CMD_CLASSIC_IMPORT, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TE_CommandOfButton(c.position), c.command) << c.caption;
    EXPECT_STREQ(TE_ToolbarButtons()[(size_t)c.position].caption, c.caption);
    EXPECT_EQ(TE_ToolbarButtons()[(size_t)c.position].key, c.key) << c.caption;
  }
  // One below the first position, one past the last and one far beyond must all give no command.
  for (int outside : {-1, 30, 1000}) EXPECT_EQ(TE_CommandOfButton(outside), TE_CMD_NONE);
}

// Each command from a starting state, with what it leaves.
TEST_F(TileEditorTest, CommandsAsATable) {
  // Each case prepares the fixture, runs its commands in order and then checks the result. The
  // fixture is passed in as an argument, and before may be null when the freshly opened editor is
  // the wanted start.
  const struct {
    const char* name;
    std::function<void(TileEditorTest&)> before;
    std::vector<int> commands;
    std::function<void(TileEditorTest&)> check;
  } cases[] = {
      {"zoom in has no upper limit", [](TileEditorTest& t) { t.s.zoom = 1000; }, {TE_CMD_ZOOM_IN},
       [](TileEditorTest& t) { EXPECT_EQ(t.s.zoom, 1001); }},
      {"zoom out from 2 gives 1", [](TileEditorTest& t) { t.s.zoom = 2; }, {TE_CMD_ZOOM_OUT},
       [](TileEditorTest& t) {
         EXPECT_EQ(t.s.zoom, 1);
         EXPECT_NE(LastLog(), "Minimum zoom");
       }},
      {"zoom out at 1 stays 1", [](TileEditorTest& t) { t.s.zoom = 1; }, {TE_CMD_ZOOM_OUT},
       [](TileEditorTest& t) {
         EXPECT_EQ(t.s.zoom, 1);
         EXPECT_EQ(LastLog(), "Minimum zoom");
       }},
      {"previous at 0 wraps to 1023", [](TileEditorTest& t) { t.s.currentTile = 0; }, {TE_CMD_PREVIOUS},
       [](TileEditorTest& t) { EXPECT_EQ(t.s.currentTile, 1023); }},
      {"next at 1023 wraps to 0", [](TileEditorTest& t) { t.s.currentTile = 1023; }, {TE_CMD_NEXT},
       [](TileEditorTest& t) { EXPECT_EQ(t.s.currentTile, 0); }},
      {"previous and next step by one", [](TileEditorTest& t) { t.s.currentTile = 500; },
       {TE_CMD_NEXT, TE_CMD_NEXT, TE_CMD_PREVIOUS}, [](TileEditorTest& t) { EXPECT_EQ(t.s.currentTile, 501); }},
      {"paste before copy changes nothing",
       [](TileEditorTest& t) { clear_to_color(t.Image(0), makecol(10, 20, 30)); }, {TE_CMD_PASTE},
       [](TileEditorTest& t) {
         EXPECT_EQ(LastLog(), "No tile in clipboard");
         EXPECT_EQ(getpixel(t.Image(0), 5, 5), makecol(10, 20, 30));
       }},
      {"copy tile 5, paste on tile 9",
       [](TileEditorTest& t) {
         Pattern(t.Image(5), 3);
         t.s.currentTile = 5;
       },
       {TE_CMD_COPY, TE_CMD_NEXT, TE_CMD_NEXT, TE_CMD_NEXT, TE_CMD_NEXT, TE_CMD_PASTE},
       [](TileEditorTest& t) {
         // Four steps from tile 5 reach tile 9. The clipboard must keep tile 5's pixels while the
         // current tile moves on, and tile 8, only passed over, must stay black.
         EXPECT_EQ(t.s.currentTile, 9);
         EXPECT_TRUE(t.s.clipboardFull);
         EXPECT_EQ(Pixels(t.Image(9)), Pixels(t.Image(5)));
         EXPECT_EQ(getpixel(t.Image(8), 3, 3), makecol(0, 0, 0));
       }},
      {"type cycles land, solid, water, land", nullptr, {TE_CMD_TYPE},
       [](TileEditorTest& t) {
         // The table has already run the command once, giving solid; the two further runs here
         // finish the cycle through water back to land.
         EXPECT_EQ(t.tiles.Tiles[0].PassableType, TILE_SOLID);
         t.Run(TE_CMD_TYPE);
         EXPECT_EQ(t.tiles.Tiles[0].PassableType, TILE_WATER);
         EXPECT_EQ(TE_StatusLine(t.s, t.tiles), "Tile 1 of 1024 - (none) - Water - Height: 0");
         t.Run(TE_CMD_TYPE);
         EXPECT_EQ(t.tiles.Tiles[0].PassableType, TILE_LAND);
       }},
      {"a stored type of 7 shows as a number and becomes land",
       [](TileEditorTest& t) {
         // A type outside the three known ones, as a file might hold, must neither break the
         // status line nor get stuck: it is shown as its number, and the next change brings it
         // back into the cycle.
         t.tiles.Tiles[0].PassableType = 7;
         EXPECT_EQ(TE_StatusLine(t.s, t.tiles), "Tile 1 of 1024 - (none) - 7 - Height: 0");
       },
       {TE_CMD_TYPE}, [](TileEditorTest& t) { EXPECT_EQ(t.tiles.Tiles[0].PassableType, TILE_LAND); }},
      {"advanced tile properties do nothing", [](TileEditorTest& t) { Pattern(t.Image(0), 1); },
       {TE_CMD_ADVANCED, TE_CMD_NONE, 23, 99},
       [](TileEditorTest& t) {
         EXPECT_EQ(t.s.currentTile, 0);
         EXPECT_TRUE(t.fake.asked.empty());
         EXPECT_EQ(t.tiles.Tiles[0].Description, "(none)");
       }},
      {"select colour opens the colour dialog", [](TileEditorTest& t) { t.fake.newColour = makecol(1, 2, 3); },
       {TE_CMD_SELECT_COLOUR},
       [](TileEditorTest& t) {
         EXPECT_EQ(t.fake.colourAsked, 1);
         EXPECT_EQ(t.s.drawingColour.Get(), makecol(1, 2, 3));
       }},
      {"goto tile takes the picked tile",
       [](TileEditorTest& t) {
         t.s.currentTile = 40;
         t.fake.picked = 700;
       },
       {TE_CMD_GOTO},
       [](TileEditorTest& t) {
         // The picker opens on the tile being edited, and its answer becomes the current tile.
         EXPECT_EQ(t.fake.pickerOpenedOn, 40);
         EXPECT_EQ(t.s.currentTile, 700);
       }},
      {"goto tile cancelled stays", [](TileEditorTest& t) { t.s.currentTile = 40; }, {TE_CMD_GOTO},
       [](TileEditorTest& t) { EXPECT_EQ(t.s.currentTile, 40); }},
      {"height accepted", [](TileEditorTest& t) { t.fake.numberOk = true, t.fake.number = -1024; },
       {TE_CMD_HEIGHT},
       [](TileEditorTest& t) {
         // -1024 is the lowest value the prompt allows, so this also shows that the limit itself
         // is accepted and that the sign survives storing and display.
         EXPECT_EQ(t.tiles.Tiles[0].Height, -1024);
         ASSERT_EQ(t.fake.asked.size(), 1u);
         EXPECT_EQ(t.fake.asked[0], "Tile Height -1024..1024");
         EXPECT_EQ(TE_StatusLine(t.s, t.tiles), "Tile 1 of 1024 - (none) - Land - Height: -1024");
       }},
      {"height cancelled", [](TileEditorTest& t) { t.tiles.Tiles[0].Height = 12; }, {TE_CMD_HEIGHT},
       [](TileEditorTest& t) { EXPECT_EQ(t.tiles.Tiles[0].Height, 12); }},
      {"new tileset answered no keeps the tiles",
       [](TileEditorTest& t) {
         t.tiles.Tiles[3].Description = "kept";
         t.fake.yes = {false};
       },
       {TE_CMD_NEW},
       [](TileEditorTest& t) {
         EXPECT_EQ(t.fake.asked, std::vector<std::string>{"New Tileset - Unsaved tiles will be lost!  Continue?"});
         EXPECT_EQ(t.tiles.Tiles[3].Description, "kept");
       }},
      {"new tileset answered yes blanks the tiles",
       [](TileEditorTest& t) {
         t.tiles.Tiles[3].Description = "gone";
         t.tiles.Tiles[3].Height = 9;
         Pattern(t.Image(3), 0);
         TE_SetFileName(t.s, "some.til");
         t.s.currentTile = 3;
         t.fake.yes = {true};
       },
       {TE_CMD_NEW},
       [](TileEditorTest& t) {
         // New Tileset clears the tiles and the file name but keeps the position: the editor stays
         // on tile 3, which is now blank.
         EXPECT_EQ(t.s.currentTile, 3);
         EXPECT_EQ(t.tiles.Tiles[3].Description, "(none)");
         EXPECT_EQ(t.tiles.Tiles[3].Height, 0);
         // Pattern put magenta at this pixel, so black here proves that it was really cleared.
         EXPECT_EQ(getpixel(t.Image(3), 31, 12), makecol(0, 0, 0));
         EXPECT_EQ(t.s.fileName, "(unsaved file)");
         EXPECT_EQ(t.s.toolbar.title, "(unsaved file) - Mub3D Tile Editor");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters. TearDown needs the old state to close the editor and free the tiles; only
    // then may the state be replaced. The answers are reset before SetUp opens the editor again,
    // and before adds the case's own afterwards.
    TearDown();
    fake = FakeDialogs();
    s = TileEditorState();
    SetUp();
    if (c.before) c.before(*this);
    // No command in the table ends the editor, so each run must return false.
    for (int command : c.commands) EXPECT_FALSE(Run(command));
    c.check(*this);
  }
}

TEST_F(TileEditorTest, ExitAsksFirst) {
  // The first exit is refused and the second confirmed, so the same command first returns false
  // and then true, asking each time.
  fake.yes = {false, true};
  EXPECT_FALSE(Run(TE_CMD_EXIT));
  EXPECT_TRUE(Run(TE_CMD_EXIT));
  EXPECT_EQ(fake.asked, (std::vector<std::string>{"Exit Tile Editor?", "Exit Tile Editor?"}));
}

TEST_F(TileEditorTest, FlipMirrorAndRotateMovePixelsAndComeBack) {
  Pattern(Current(), 11);
  const std::vector<int> before = Pixels(Current());
  // Looks up the original picture by the order Pixels uses: (3, 2) is at 2 * 32 + 3 = 67.
  auto at = [&](int x, int y) { return before[(size_t)(y * 32 + x)]; };

  // A flip turns the tile upside down: row 0 now shows old row 31. The full comparison is needed
  // because flipping twice would also restore the picture if the command did nothing.
  Run(TE_CMD_FLIP);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(getpixel(Current(), x, y), at(x, 31 - y)) << x << "," << y;
  Run(TE_CMD_FLIP);
  EXPECT_EQ(Pixels(Current()), before);

  Run(TE_CMD_MIRROR);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(getpixel(Current(), x, y), at(31 - x, y)) << x << "," << y;
  Run(TE_CMD_MIRROR);
  EXPECT_EQ(Pixels(Current()), before);

  // A quarter turn clockwise is an exact permutation, magenta included.
  Run(TE_CMD_ROTATE);
  // The pixel at (x, y) moves to (31 - y, x): the top left corner goes to (31, 0), the top right,
  // and the top right corner goes to (31, 31), the bottom right.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(getpixel(Current(), 31 - y, x), at(x, y)) << x << "," << y;
  // With the turn already made, these three complete a full circle, which must give back each
  // pixel exactly.
  Run(TE_CMD_ROTATE);
  Run(TE_CMD_ROTATE);
  Run(TE_CMD_ROTATE);
  EXPECT_EQ(Pixels(Current()), before);
}

TEST_F(TileEditorTest, DescriptionIsOfferedCutToTheBox) {
  // Six characters more than the box accepts, so the editor has to cut the text before offering it
  // instead of copying it whole into its buffer.
  const std::string longer(70, 'x');
  tiles.Tiles[0].Description = longer;
  // The box writes up to its limit and the terminator.
  fake.edit = [](char* buffer, int maxLength) {
    // Fills the box to its limit: 64 letters at indexes 0 to 63 and the terminator at index 64.
    memset(buffer, 'y', (size_t)maxLength);
    buffer[maxLength] = '\0';
    return true;
  };
  Run(TE_CMD_DESCRIPTION);
  EXPECT_EQ(fake.asked, std::vector<std::string>{"Tile Description"});
  EXPECT_EQ(fake.offered, std::string(64, 'x'));
  EXPECT_EQ(tiles.Tiles[0].Description, std::string(64, 'y'));

  fake.edit = [](char* buffer, int) {
    // The percent sign must come through unchanged. If the description were used as a printf
    // format anywhere on its way to the status line, the check below would show it.
    strcpy(buffer, "Grass 50%");
    return true;
  };
  Run(TE_CMD_DESCRIPTION);
  EXPECT_EQ(fake.offered, std::string(64, 'y'));
  EXPECT_EQ(tiles.Tiles[0].Description, "Grass 50%");
  EXPECT_EQ(TE_StatusLine(s, tiles), "Tile 1 of 1024 - Grass 50% - Land - Height: 0");

  fake.edit = [](char* buffer, int) {
    // The buffer is changed although the answer is cancel, so the editor may copy it back only
    // when the box returns true.
    strcpy(buffer, "typed then cancelled");
    return false;
  };
  Run(TE_CMD_DESCRIPTION);
  EXPECT_EQ(tiles.Tiles[0].Description, "Grass 50%");
}

TEST_F(TileEditorTest, MouseOverTheTileAndTheColourPanel) {
  const int th = 13, W = 800, H = 600;
  // Tile pixel (3, 2) at zoom 20: screen x 61..80, y th + 50 + 40 ...
  const int mx = 1 + 3 * 20 + 7, my = th + 50 + 2 * 20 + 19;
  const int panelX = W - 20, panelY = 300;
  const int red = makecol(200, 0, 0);
  s.drawingColour.Set(red);
  struct Case {
    const char* name;
    // buttons holds Allegro's mouse bits: 1 is left, 2 is right and 3 is both.
    int x, y, buttons;
    std::vector<bool> answers;
    std::function<void(TileEditorTest&)> check;
  };
  const Case cases[] = {
      {"left paints", mx, my, 1, {},
       [&](TileEditorTest& t) {
         EXPECT_EQ(getpixel(t.Current(), 3, 2), red);
         EXPECT_EQ(getpixel(t.Current(), 4, 2), makecol(0, 0, 0));
       }},
      {"both held: the left paints, nothing is picked", mx, my, 3, {},
       [&](TileEditorTest& t) {
         EXPECT_EQ(getpixel(t.Current(), 3, 2), red);
         EXPECT_EQ(t.s.drawingColour.Get(), red);
         // Only picking a colour waits for the mouse to be released; painting does not, so a held
         // button can go on drawing.
         EXPECT_EQ(t.fake.waits, 0);
       }},
      {"right picks the pixel's colour", mx, my, 2, {},
       [&](TileEditorTest& t) {
         EXPECT_EQ(t.s.drawingColour.Get(), makecol(0, 0, 0));
         EXPECT_EQ(LastLog(), "Picked colour from tile");
         EXPECT_EQ(t.fake.waits, 1);
       }},
      {"the view's far corner is outside the image", 1 + 32 * 20, th + 50 + 32 * 20, 1, {},
       [&](TileEditorTest& t) {
         // The view test includes its far edge, but (641 - 1) / 20 is 32, one past the last
         // column. Being over the view is therefore not enough: painting needs its own check that
         // the pixel exists.
         EXPECT_TRUE(TE_OverTileView(20, th, 1 + 32 * 20, th + 50 + 32 * 20));
         for (int v : Pixels(t.Current())) ASSERT_EQ(v, makecol(0, 0, 0));
       }},
      {"left on the panel opens the colour dialog", panelX, panelY, 1, {},
       [&](TileEditorTest& t) { EXPECT_EQ(t.fake.colourAsked, 1); }},
      {"right on the panel, answered no", panelX, panelY, 2, {false},
       [&](TileEditorTest& t) {
         EXPECT_EQ(t.fake.asked, std::vector<std::string>{"Fill tile with current colour?"});
         EXPECT_EQ(getpixel(t.Current(), 0, 0), makecol(0, 0, 0));
       }},
      {"right on the panel, answered yes, fills", panelX, panelY, 2, {true},
       [&](TileEditorTest& t) {
         for (int v : Pixels(t.Current())) ASSERT_EQ(v, red);
       }},
      {"nothing held changes nothing", mx, my, 0, {},
       [&](TileEditorTest& t) {
         EXPECT_EQ(getpixel(t.Current(), 3, 2), makecol(0, 0, 0));
         EXPECT_TRUE(t.fake.asked.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The editor stays open for all these cases, so the tile, the answers, the drawing colour and
    // the log are each put back before the next one.
    clear_to_color(Current(), makecol(0, 0, 0));
    fake = FakeDialogs();
    ui = fake.Make();
    fake.yes.assign(c.answers.begin(), c.answers.end());
    s.drawingColour.Set(red);
    fclose(MessageLogFile);
    MessageLogFile = tmpfile();
    TE_HandleMouse(s, tiles, c.x, c.y, c.buttons, W, H, th, ui);
    c.check(*this);
  }
  // Painting follows the zoom.
  s.zoom = 3;
  int px = -1, py = -1;
  // At zoom 3 this is x = 96: (96 - 1) / 3 gives 31. Both coordinates lie on the last screen pixel
  // of the tile's last pixel, the furthest point that still counts as inside.
  EXPECT_TRUE(TE_TilePixelAt(3, th, 1 + 3 * 31 + 2, th + 50 + 3 * 31 + 2, &px, &py));
  EXPECT_EQ(px, 31);
  EXPECT_EQ(py, 31);
  // x = 0 is just left of the view, which starts at 1, and the next check is one row above its
  // top. Both must be refused, not rounded into column or row 0.
  EXPECT_FALSE(TE_TilePixelAt(3, th, 0, th + 60, &px, &py));
  EXPECT_FALSE(TE_TilePixelAt(3, th, 10, th + 49, &px, &py));
}

TEST_F(TileEditorTest, SaveAndLoadRoundTripInEditorMode) {
  // First, second, a middle and last tile. Their heights are i - 512, so tile 0 gets -512 and tile
  // 1023 gets 511, which tests both signs in the 16-bit field.
  for (int i : {0, 1, 600, 1023}) {
    Pattern(Image(i), i);
    tiles.Tiles[i].Description = "tile " + std::to_string(i);
    tiles.Tiles[i].Height = (int16_t)(i - 512);
    tiles.Tiles[i].PassableType = (uint16_t)(i % 3);
  }
  const std::string path = folder.Path() + "/edited.til";
  // Save with no file yet asks for one.
  fake.files = {path};
  Run(TE_CMD_SAVE);
  ASSERT_EQ(fake.fileTitles, std::vector<std::string>{"Save Tileset"});
  EXPECT_EQ(fake.fileStarts[0], "base\\tiles\\");
  EXPECT_TRUE(fake.asked.empty()) << fake.asked[0];
  EXPECT_EQ(LastLog(), "Tileset saved to " + path);
  EXPECT_EQ(s.toolbar.title, path + " - Mub3D Tile Editor");

  // The file is read back by a separate tileset without the editor, so an error in the editor's
  // own Load command cannot hide one in Save.
  Tileset back;
  back.EditorMode = true;
  back.Reset();
  ASSERT_TRUE(back.LoadTileset(path.c_str(), 0)) << back.LastError;
  // All tiles are compared, not just the edited ones, so a record written to the wrong place would
  // also show up. The pixels include Pattern's magenta, which must come back as it was.
  for (int i = 0; i < TILESET_SIZE; ++i) {
    ASSERT_EQ(back.Tiles[i].Description, tiles.Tiles[i].Description) << i;
    ASSERT_EQ(back.Tiles[i].Height, tiles.Tiles[i].Height) << i;
    ASSERT_EQ(back.Tiles[i].PassableType, tiles.Tiles[i].PassableType) << i;
    ASSERT_EQ(Pixels(back.Tiles[i].Bitmap), Pixels(Image(i))) << i;
  }
  back.ReleaseTiles();

  // Load through the editor: tile 0, the path in the title.
  FakeDialogs other;
  TileEditorDialogs otherUi = other.Make();
  TileEditorState s2;
  Tileset t2;
  ASSERT_TRUE(TE_Open(s2, t2, 0, otherUi));
  // Starts away from tile 0, so that the move back to it on loading can be seen.
  s2.currentTile = 77;
  other.files = {path};
  TE_RunCommand(s2, t2, TE_CMD_LOAD, otherUi);
  EXPECT_EQ(other.fileTitles, std::vector<std::string>{"Load Tileset"});
  EXPECT_EQ(s2.currentTile, 0);
  EXPECT_EQ(s2.fileName, path);
  EXPECT_EQ(LastLog(), "Loaded tileset from " + path);
  EXPECT_EQ(TE_StatusLine(s2, t2), "Tile 1 of 1024 - tile 0 - Land - Height: -512");
  EXPECT_EQ(Pixels(t2.Tiles[600].Bitmap), Pixels(Image(600)));

  // Save in place asks nothing and writes the loaded path.
  t2.Tiles[5].Description = "changed";
  TE_RunCommand(s2, t2, TE_CMD_SAVE, otherUi);
  // The one title is from the load above: saving with a known path opens no file dialog and asks
  // nothing about overwriting.
  EXPECT_EQ(other.fileTitles.size(), 1u);
  EXPECT_TRUE(other.asked.empty());
  Tileset check;
  check.EditorMode = true;
  ASSERT_TRUE(check.LoadTileset(path.c_str(), 0));
  EXPECT_EQ(check.Tiles[5].Description, "changed");
  check.ReleaseTiles();

  // Save As always asks; an existing file needs a yes.
  const std::string before = ReadFile(path);
  // The change exists only in memory, so if the refused save wrote anyway, the file would differ
  // from the copy in before.
  t2.Tiles[5].Description = "not written";
  other.files = {path};
  other.yes = {false};
  TE_RunCommand(s2, t2, TE_CMD_SAVE_AS, otherUi);
  EXPECT_EQ(other.fileTitles.size(), 2u);
  EXPECT_EQ(other.asked, std::vector<std::string>{"Overwrite existing file?"});
  EXPECT_EQ(ReadFile(path), before);

  // A failed write reports the tileset's error and keeps the old file.
  other.asked.clear();
  // The folder does not exist, so the file cannot be created. Nothing is there to overwrite, so
  // the only entry is the error, and the editor keeps the path of the last good save.
  other.files = {folder.Path() + "/no such folder/x.til"};
  TE_RunCommand(s2, t2, TE_CMD_SAVE_AS, otherUi);
  ASSERT_EQ(other.asked.size(), 1u);
  EXPECT_EQ(other.asked[0], "Error writing " + t2.LastError);
  EXPECT_EQ(s2.fileName, path);

  // A file that is not a tileset: its error, tiles as they were.
  folder.Write("bad.til", "not a tileset at all, just text long enough for a header ......");
  other.asked.clear();
  other.files = {folder.Path() + "/bad.til"};
  TE_RunCommand(s2, t2, TE_CMD_LOAD, otherUi);
  ASSERT_EQ(other.asked.size(), 1u);
  // A failed load reports through the plain message callback with the tileset's own text, unlike a
  // failed save, which goes through errorWriting.
  EXPECT_EQ(other.asked[0], "message: " + t2.LastError);
  EXPECT_NE(t2.LastError.find("bad.til"), std::string::npos);
  EXPECT_EQ(s2.fileName, path);
  EXPECT_EQ(t2.Tiles[600].Description, "tile 600");
  // The second editor is outside the fixture's care, so it is closed and its tiles released here,
  // in the same order as in TearDown.
  TE_Close(s2);
  t2.ReleaseTiles();
}

TEST_F(TileEditorTest, ImagesImportFromEveryDepthAndExportBack) {
  // An 8 by 4 image in four colour bands, written at several depths.
  const int bands[4][3] = {{255, 255, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}};
  // Numbers the four quarters of the image row by row: (5, 3) is in the right half and the lower
  // half, so it gives 2 + 1 = 3, blue.
  auto band = [](int x, int y) { return (y < 2 ? 0 : 2) + (x < 4 ? 0 : 1); };
  auto write = [&](const std::string& name, int depth) {
    BITMAP* b = create_bitmap_ex(depth, 8, 4);
    PALETTE pal;
    for (int i = 0; i < 256; ++i) pal[i].r = pal[i].g = pal[i].b = 0;
    // Allegro's palette channels run from 0 to 63, hence the division: 255 / 4 is 63. The colours
    // take entries 1 to 4 because index 0 is the mask colour in 8-bit bitmaps.
    for (int i = 0; i < 4; ++i) {
      pal[i + 1].r = bands[i][0] / 4;
      pal[i + 1].g = bands[i][1] / 4;
      pal[i + 1].b = bands[i][2] / 4;
    }
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const int* c = bands[band(x, y)];
        // An 8-bit pixel stores a palette index, the band plus one; at the other depths the colour
        // is packed in the format of that depth, not of the screen.
        putpixel(b, x, y, depth == 8 ? band(x, y) + 1 : makecol_depth(depth, c[0], c[1], c[2]));
      }
    std::string path = folder.Path() + "/" + name;
    EXPECT_EQ(save_bitmap(path.c_str(), b, pal), 0) << name;
    destroy_bitmap(b);
    return path;
  };
  const struct {
    const char* name;
    int depth;
    int conversion;
  } cases[] = {
      {"a.bmp", 24, COLORCONV_TOTAL}, {"b.tga", 32, COLORCONV_TOTAL}, {"c.bmp", 8, COLORCONV_NONE},
      {"d.bmp", 24, COLORCONV_NONE},  {"e.pcx", 8, COLORCONV_TOTAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write(c.name, c.depth);
    // With COLORCONV_NONE, Allegro hands back the picture at the file's own depth, so the import
    // itself has to convert it, for 8 bits by way of the file's palette. With COLORCONV_TOTAL it
    // is converted while loading. Both must give the same tile.
    set_color_conversion(c.conversion);
    clear_to_color(Current(), makecol(1, 1, 1));
    fake.files = {path};
    fake.asked.clear();
    Run(TE_CMD_IMPORT_IMAGE);
    // This setting is global to Allegro, so it is put back at once for the next load and for later
    // tests.
    set_color_conversion(COLORCONV_TOTAL);
    EXPECT_TRUE(fake.asked.empty());
    EXPECT_EQ(LastLog(), "TE_ImportImage: Imported tile from " + path);
    EXPECT_EQ(TheSettings.ImageImportPath, path);
    // Each image pixel covers 4 by 8 tile pixels.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The 8 by 4 picture is stretched to fill the tile: tile pixel (21, 25) comes from image
        // pixel (5, 3), band 3. This c hides the outer loop's c within the loop.
        const int* c = bands[band(x / 4, y / 8)];
        ASSERT_EQ(getpixel(Current(), x, y), makecol(c[0], c[1], c[2])) << x << "," << y;
      }
  }

  // An unreadable image changes nothing.
  const std::vector<int> kept = Pixels(Current());
  folder.Write("broken.bmp", "BM this is no picture");
  // A header claiming 100000 by 100000 at 32 bits in 4 KB.
  std::string huge(4096, '\0');
  const uint32_t fields[][2] = {{10, 54}, {14, 40}, {18, 100000}, {22, 100000}};
  // BMP fields are little-endian, so the lowest byte goes first: 100000 is stored as A0 86 01 00.
  // The claimed picture would need about 40 GB, so the import must refuse it cleanly instead of
  // trusting the header's size.
  for (const auto& f : fields)
    for (int i = 0; i < 4; ++i) huge[f[0] + i] = (char)(f[1] >> (8 * i));
  huge[0] = 'B';
  huge[1] = 'M';
  huge[26] = 1;
  huge[28] = 32;
  folder.Write("huge.bmp", huge);
  for (std::string path : {folder.Path() + "/broken.bmp", folder.Path() + "/missing.tga",
                           folder.Path() + "/huge.bmp"}) {
    fake.asked.clear();
    fake.files = {path};
    Run(TE_CMD_IMPORT_IMAGE);
    EXPECT_EQ(fake.asked, std::vector<std::string>{"Error reading " + path});
    EXPECT_EQ(Pixels(Current()), kept);
    // The remembered folder entry changes only after a successful import, so it still names the
    // last good file.
    EXPECT_EQ(TheSettings.ImageImportPath, folder.Path() + "/e.pcx");
  }

  // Export writes images that load back equal; an existing one asks first.
  Pattern(Current(), 5);
  // Kept so the tile can be put back after it is overpainted further down; both formats then
  // export the same picture.
  const std::vector<int> tile = Pixels(Current());
  for (const char* name : {"out.bmp", "out.tga"}) {
    SCOPED_TRACE(name);
    std::string path = folder.Path() + "/" + name;
    fake.asked.clear();
    fake.files = {path};
    Run(TE_CMD_EXPORT_IMAGE);
    EXPECT_TRUE(fake.asked.empty());
    EXPECT_EQ(LastLog(), "Exported tile to " + path);
    EXPECT_EQ(TheSettings.ImageExportPath, path);
    EXPECT_EQ(fake.fileTitles.back(), "Export Image");
    PALETTE pal;
    BITMAP* back = load_bitmap(path.c_str(), pal);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 32);
    EXPECT_EQ(back->h, 32);
    std::vector<int> rgb, want;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The loaded bitmap may have another depth than the tile, so raw pixel values cannot be
        // compared. Each side is unpacked with its own depth and packed again as red, green, blue;
        // magenta becomes 0xFF00FF on both.
        int p = getpixel(back, x, y), q = getpixel(Current(), x, y);
        rgb.push_back((getr_depth(bitmap_color_depth(back), p) << 16) | (getg_depth(bitmap_color_depth(back), p) << 8) |
                      getb_depth(bitmap_color_depth(back), p));
        want.push_back((getr(q) << 16) | (getg(q) << 8) | getb(q));
      }
    EXPECT_EQ(rgb, want);
    destroy_bitmap(back);
    if (std::string(name) == "out.tga") {
      // Opaque: 24 bits a pixel, or 32 with every alpha byte 255 (image
      // programs read the fourth byte as alpha).
      const std::string tga = ReadFile(path);
      ASSERT_GE(tga.size(), 18u + 32 * 32 * 3);
      // Byte 16 of the 18-byte TGA header is the number of bits per pixel. The cast matters
      // because plain char may be signed.
      int bits = (unsigned char)tga[16];
      EXPECT_TRUE(bits == 24 || bits == 32) << bits;
      if (bits == 32) {
        ASSERT_EQ(tga[2], 2) << "uncompressed";
        // Byte 0 gives the length of an optional text between header and pixels, which has to be
        // skipped. Pixels are stored as blue, green, red, alpha, so alpha is at offset 3 of each
        // group of four.
        size_t start = 18 + (unsigned char)tga[0];
        ASSERT_GE(tga.size(), start + 32 * 32 * 4);
        for (size_t i = 0; i < 32 * 32; ++i)
          ASSERT_EQ((unsigned char)tga[start + 4 * i + 3], 255) << "alpha of pixel " << i;
      }
    }

    // Again: the question, and No leaves the file as it was.
    const std::string before = ReadFile(path);
    // The tile now differs from the file, so an export that wrote despite the No would change the
    // file's bytes.
    clear_to_color(Current(), makecol(9, 9, 9));
    fake.asked.clear();
    fake.files = {path};
    fake.yes = {false};
    Run(TE_CMD_EXPORT_IMAGE);
    EXPECT_EQ(fake.asked, std::vector<std::string>{"Overwrite existing file " + path + "?"});
    EXPECT_EQ(ReadFile(path), before);
    // Puts the pattern back pixel by pixel: index 67 goes to column 3, row 2.
    for (int i = 0; i < 1024; ++i) putpixel(Current(), i % 32, i / 32, tile[(size_t)i]);
  }
  // A format Allegro cannot write: the error, no file, no scratch left.
  std::string path = folder.Path() + "/out.xyz";
  fake.asked.clear();
  fake.files = {path};
  Run(TE_CMD_EXPORT_IMAGE);
  EXPECT_EQ(fake.asked, std::vector<std::string>{"Error writing " + path});
  struct stat st;
  EXPECT_NE(stat(path.c_str(), &st), 0);
  // Neither the target nor the hidden scratch file beside it may remain after a failed export.
  EXPECT_NE(stat((folder.Path() + "/.out.xyz.partial.xyz").c_str(), &st), 0);
  EXPECT_EQ(TheSettings.ImageExportPath, folder.Path() + "/out.tga");
}

// A classic tileset written from its layout: 1052 bytes of header, then
// 2048 records of 276 bytes (name, kind, 15 by 15 palette pixels).
std::string ClassicTileset(const std::vector<std::tuple<int, std::string, int, int>>& records) {
  // The header is filled with a non-zero byte, so only the bytes set below have a chosen meaning
  // for the import.
  std::string b(1052, '\x5a');
  const char id[] = "Hoz 15 TileSet type b";
  // Copies the 21 characters and their terminator, so index 21 holds '\0'.
  memcpy(&b[0], id, 22);
  b[25] = 1;
  std::string all(2048 * 276, '\0');
  for (const auto& [n, name, kind, index] : records) {
    // Records not listed stay all zero, with an empty name and kind 0. Names may have at most 20
    // characters, as the kind is stored at offset 20 and would overwrite the rest.
    char* r = &all[(size_t)n * 276];
    memcpy(r, name.data(), name.size());
    r[20] = (char)kind;
    memset(r + 32, index, 225);
    // Must follow the memset, which would otherwise cover it.
    r[32] = 3;  // the mask colour in the top left corner
  }
  return b + all;
}

TEST_F(TileEditorTest, ClassicImportConvertsTheTiles) {
  folder.Write("classic.til",
               ClassicTileset({{0, "wall", 0, 0}, {599, "sand", 1, 160}, {1624, "pond", 2, 8}, {2047, "last", 1, 0}}));
  const std::string path = folder.Path() + "/classic.til";
  // A file name and a tile other than 0 are set first, so the checks can show that the import
  // drops the name but keeps the position.
  TE_SetFileName(s, "loaded.til");
  s.currentTile = 12;
  fake.files = {path};
  Run(TE_CMD_CLASSIC_IMPORT);
  EXPECT_EQ(fake.fileTitles, std::vector<std::string>{"Import Classic Mub Tileset"});
  EXPECT_EQ(fake.fileStarts[0], "base\\tiles\\mub1\\");
  EXPECT_TRUE(fake.asked.empty());
  EXPECT_EQ(LastLog(), "Imported tileset from " + path);
  EXPECT_EQ(s.fileName, "(unsaved file)");
  EXPECT_EQ(s.toolbar.title, "(unsaved file) - Mub3D Tile Editor");
  EXPECT_EQ(s.currentTile, 12);
  EXPECT_EQ(tiles.GetNoiseRuleCount(), 10);

  // The 2048 records shrink to 1024 tiles: records 0 and 599 keep their numbers, while 1624 and
  // 2047 arrive 1024 lower, at 600 and 1023. The kind sets both type and height: 0 gives solid at
  // 32, 2 gives water at -5.
  EXPECT_EQ(tiles.Tiles[0].Description, "wall");
  EXPECT_EQ(tiles.Tiles[0].PassableType, TILE_SOLID);
  EXPECT_EQ(tiles.Tiles[0].Height, 32);
  EXPECT_EQ(getpixel(Image(0), 31, 31), makecol(0, 0, 0));
  EXPECT_EQ(getpixel(Image(0), 0, 0), makecol(255, 0, 255));
  // The sand rule: red and green 255, blue 115 plus noise below 16.
  EXPECT_EQ(tiles.Tiles[599].Description, "sand");
  // Samples from 4 to 29 in steps of 5, clear of the corner where the stretched mask pixel sits:
  // one source pixel covers a little over two tile pixels.
  for (int y = 4; y < 32; y += 5)
    for (int x = 4; x < 32; x += 5) {
      int p = getpixel(Image(599), x, y);
      ASSERT_EQ(getr(p), 255);
      ASSERT_EQ(getg(p), 255);
      ASSERT_GE(getb(p), 115);
      ASSERT_LE(getb(p), 130);
    }
  EXPECT_EQ(tiles.Tiles[600].Description, "pond");
  EXPECT_EQ(tiles.Tiles[600].PassableType, TILE_WATER);
  EXPECT_EQ(tiles.Tiles[600].Height, -5);
  EXPECT_EQ(tiles.Tiles[1023].Description, "last");

  // A file that is not a classic tileset: its error, nothing changed.
  std::string wrong = ClassicTileset({});
  // Index 21 is the terminator of the identifying text, so the 21 readable characters are still
  // right and only the last compared byte is wrong.
  wrong[21] = 'x';
  folder.Write("wrong.til", wrong);
  fake.files = {folder.Path() + "/wrong.til"};
  Run(TE_CMD_CLASSIC_IMPORT);
  EXPECT_EQ(fake.asked, std::vector<std::string>{"message: Not a valid Mub 1 tileset file"});
  EXPECT_EQ(tiles.Tiles[600].Description, "pond");
  EXPECT_EQ(tiles.GetNoiseRuleCount(), 10);
}

// Opening the editor again and New Tileset free the bitmaps they replace.
TEST_F(TileEditorTest, ReopeningDoesNotGrowTheHeap) {
  // One close and reopen before measuring lets one-time allocations happen first. TE_Close leaves
  // the tiles in place, so each TE_Open meets a tileset that still holds its bitmaps and has to
  // free them.
  TE_Close(s);
  ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
  const size_t before = LiveHeapBytes();
  for (int i = 0; i < 20; ++i) {
    TE_Close(s);
    ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
    // The yes is needed in each round; with no answer left, New Tileset would be refused and
    // nothing would be replaced.
    fake.yes = {true};
    Run(TE_CMD_NEW);
  }
  const size_t after = LiveHeapBytes();
  // One reset makes 1024 bitmaps of 4 KiB: a leak would be 80 MiB here.
  EXPECT_LT(after, before + 1024 * 1024) << before << " -> " << after;
}

}  // namespace
