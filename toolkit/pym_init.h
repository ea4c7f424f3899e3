// Bringing the toolkit's screen up and down; the toolkit error log and the
// datafile loader.
#pragma once

struct FONT;

extern bool PYM_Initialised;
extern bool PYM_ErrorsLogged;
extern FONT* PYM_FontStandard;  // AllegroGL textured fonts
extern FONT* PYM_FontSmall;
extern FONT* PYM_FontTiny;
extern FONT* PYM_FontStandardBitmap;  // the standard font as read, for drawing into bitmaps
extern int PYM_CursorTextures[3];  // cache indices of "vert", "horiz", "move"

bool PYM_Init(int width, int height, int colourDepth, bool windowed, int ticksPerSecond);
void PYM_Shutdown();
bool PYM_LoadFonts();

// Appends an entry to "PYM Error Log.txt".
void PYM_LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An object of "PYM.dat" by name (FONT*, BITMAP*, ...), or null; the caller
// frees it with the matching Allegro call.
void* PYM_LoadDataObject(const char* name);

// The name of the toolkit's error log.
extern const char* const PYM_ErrorLogName;
