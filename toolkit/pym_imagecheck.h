// A look at an image file's header before Allegro's loader allocates for it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct BITMAP;
struct RGB;

// The largest image the game reads: 8192 pixels a side and 16 million pixels
// (64 MB at 32 bits) in all. The game's own images are far smaller.
const int PYM_MaxImageSide = 8192;
const int64_t PYM_MaxImagePixels = 16 * 1024 * 1024;

// Whether the bytes of a BMP, LBM, PCX or TGA file (the kind told by the
// extension, as Allegro's load_bitmap picks its loader) declare a size that
// can be read: false, with the reason in why, for a side below 1, a size
// above the limits, or more pixel data than the file holds. Other kinds pass:
// Allegro refuses them itself.
bool PYM_CheckImageBytes(const uint8_t* data, size_t size, const char* extension, std::string* why);
// The same for a file. A file that cannot be opened fails with an empty
// reason; a folder fails.
bool PYM_CheckImageFile(const char* path, std::string* why);

// Allegro's load_bitmap of the file (native path) once the check has passed.
// Null when the file is missing or refused or the loader cannot read it, with
// error set to "Unable to load bitmap from " and the path, followed by the
// reason in brackets whenever one is known.
BITMAP* PYM_LoadCheckedBitmap(const char* path, RGB* palette, std::string* error);
