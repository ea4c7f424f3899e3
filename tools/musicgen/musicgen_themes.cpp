// Original tunes written with a few helpers: chords by name, lines of notes
// as text (one token a step: a note, "." or "-" for nothing, "^" to release).
#include "musicgen_themes.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "musicgen_synth.h"

namespace {

// Each value is a sample's place in the list built by AddStandardSamples, counted from 1 because
// instrument 0 in a cell means none. The two orders must change together, or a tune plays the
// wrong sound.
enum { PAD = 1, BELL, PLUCK, BASS, LEAD, KICK, SNARE, HAT };

void AddStandardSamples(Song& s) {
  s.samples = {MG_SoftPad(), MG_Bell(), MG_Pluck(), MG_Bass(), MG_Lead(), MG_Kick(), MG_Snare(), MG_Hat()};
}

// Rows outside the pattern are dropped, so a phrase longer than its pattern is cut rather than
// running into the next one. The channel isn't checked and must be below s.channels. A volume of
// 255 leaves the volume unset, and the writers then emit none. An earlier note in the cell is
// replaced, so later calls win.
void Put(Song& s, int pat, int row, int ch, int note, int inst, int vol = 255) {
  if (row < 0 || row >= s.patterns[pat].rows) return;
  SongCell& c = s.At(pat, row, ch);
  c.note = (uint8_t)note;
  // A key off names no instrument, since it only releases the note already sounding.
  c.instrument = note == kNoteOff ? 0 : (uint8_t)inst;
  c.volume = (uint8_t)vol;
}

// A line of notes, one token every step rows from row first.
void Line(Song& s, int pat, int ch, int inst, int step, const char* text, int vol = 255, int first = 0) {
  std::istringstream in(text);
  std::string token;
  int row = first;
  while (in >> token) {
    if (token == "^") Put(s, pat, row, ch, kNoteOff, 0);
    else if (int n = MG_Note(token.c_str())) Put(s, pat, row, ch, n, inst, vol);
    row += step;
  }
}

struct Chord {
  int root;              // a note number in octave 3
  int third, fifth;      // semitones above the root
};

// "Am" loses its m and becomes "A3", which is note 46, with a third of 3 semitones; "F" becomes
// "F3" with a third of 4. A name MG_Note can't read gives root 0.
Chord ChordOf(const char* name) {
  std::string n = name;
  // The length test keeps a lone "m" from being cut down to nothing.
  bool minor = n.size() > 1 && n.back() == 'm';
  if (minor) n.pop_back();
  Chord c;
  c.root = MG_Note((n + "3").c_str());
  c.third = minor ? 3 : 4;
  c.fifth = 7;
  return c;
}

std::vector<Chord> Chords(const char* text) {
  std::istringstream in(text);
  std::vector<Chord> out;
  std::string t;
  while (in >> t) out.push_back(ChordOf(t.c_str()));
  return out;
}

// Held chords on three channels, one chord every rowsEach rows.
void Pad(Song& s, int pat, int ch, const char* chords, int vol, int rowsEach = 16, int octave = 1) {
  int row = 0;
  for (const Chord& c : Chords(chords)) {
    // The notes start at root + 12 * octave, so the default octave 1 plays chords from octave 4:
    // Am gives 58, 61 and 65, which are A4, C5 and E5.
    int base = c.root + 12 * octave - 12;
    Put(s, pat, row, ch, base + 12, PAD, vol);
    Put(s, pat, row, ch + 1, base + 12 + c.third, PAD, vol);
    Put(s, pat, row, ch + 2, base + 12 + c.fifth, PAD, vol);
    row += rowsEach;
  }
}

// Broken chords: the shape picks chord tones (0 root, 1 third, 2 fifth, 3
// the octave, 4 the octave's third).
void Arpeggio(Song& s, int pat, int ch, int inst, const char* chords, int step, const std::vector<int>& shape,
              int vol, int octave, int rowsEach = 16) {
  int row = 0;
  for (const Chord& c : Chords(chords)) {
    // Roots are in octave 3, so taking away 36 makes octave the real octave of the lowest tone:
    // for Am and octave 4 the base is 46 + 48 - 36 = 58, A4.
    int base = c.root + 12 * octave - 36;
    const int tones[5] = {0, c.third, c.fifth, 12, 12 + c.third};
    // The shape starts afresh with each chord. At step 2 a 16-row chord holds 8 notes, so a shape
    // of 4 is heard twice. The shape must not be empty and its values must stay within 0 to 4, as
    // they index tones.
    for (int r = 0, k = 0; r < rowsEach; r += step, ++k)
      Put(s, pat, row + r, ch, base + tones[shape[k % shape.size()]], inst, vol);
    row += rowsEach;
  }
}

// A bass line: 'r' the root, 'o' the octave above, 'f' the fifth, per row.
void Bass(Song& s, int pat, int ch, const char* chords, const char* rhythm, int vol, int rowsEach = 16) {
  int row = 0;
  const size_t len = strlen(rhythm);
  for (const Chord& c : Chords(chords)) {
    // One octave below the chord's root, so Am puts the bass on 34, A2.
    int base = c.root - 12;
    for (int r = 0; r < rowsEach; ++r) {
      // The rhythm restarts at each chord and repeats if it is shorter than rowsEach. It needs at
      // least one character, because its length is the divisor.
      char k = rhythm[r % len];
      if (k == 'r') Put(s, pat, row + r, ch, base, BASS, vol);
      else if (k == 'o') Put(s, pat, row + r, ch, base + 12, BASS, vol);
      else if (k == 'f') Put(s, pat, row + r, ch, base + 7, BASS, vol);
    }
    row += rowsEach;
  }
}

// Drums over the whole pattern, one character a row, repeating.
void Drums(Song& s, int pat, int ch, int inst, const char* rhythm, int vol) {
  const size_t len = strlen(rhythm);
  for (int r = 0; r < s.patterns[pat].rows; ++r) {
    char k = rhythm[r % len];
    // Middle C plays a drum at its recorded pitch. An 'o' is a hit at half volume, so a hat at 40
    // gives 20.
    if (k == 'x') Put(s, pat, r, ch, kMiddleC, inst, vol);
    else if (k == 'o') Put(s, pat, r, ch, kMiddleC, inst, vol / 2);
  }
}

// The melody again a few rows later and softer, on another channel.
void Echo(Song& s, int pat, int from, int to, int delay, int vol) {
  for (int r = 0; r + delay < s.patterns[pat].rows; ++r) {
    const SongCell& c = s.At(pat, r, from);
    if (c.note && c.note != kNoteOff) Put(s, pat, r + delay, to, c.note, c.instrument, vol);
  }
}

}  // namespace

int MG_Note(const char* name) {
  // Semitones above C, indexed from A. Octaves begin at C, which is why A and B have the highest
  // values.
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (!name || !name[0]) return 0;
  char letter = (char)toupper((unsigned char)name[0]);
  if (letter < 'A' || letter > 'G') return 0;
  int semi = semis[letter - 'A'];
  const char* p = name + 1;
  if (*p == '#') { ++semi; ++p; }
  else if (*p == 'b') { --semi; ++p; }
  // Exactly one octave digit must end the name, so "C", "C10" and "C4x" all give 0.
  if (!isdigit((unsigned char)*p) || p[1]) return 0;
  // Notes count from 1 at C0, which leaves 0 free for "no note". Bb3 is 3 * 12 + 10 + 1 = 47, and
  // B#3 carries over to 49, the same as C4.
  int note = (*p - '0') * 12 + semi + 1;
  // The accidental can push a name out of range: Cb0 comes to 0 and C8 to 97, and both are
  // refused.
  return note >= 1 && note <= 96 ? note : 0;
}

Song MG_MenuTheme() {
  Song s;
  s.title = "Harbour Lights";
  // Set the channel count before AddPattern, which sizes the cells from it. Pads take channels 0
  // to 2, bass 3, plucks 4, melody 5 and its echo 6.
  s.channels = 7;
  s.speed = 6;
  s.tempo = 72;
  AddStandardSamples(s);
  const char* verse = "Am F C G";
  const char* turn = "Am F G E";
  for (int i = 0; i < 4; ++i) s.AddPattern();
  const char* chords[4] = {verse, turn, verse, turn};
  const std::vector<int> shape = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int p = 0; p < 4; ++p) {
    Pad(s, p, 0, chords[p], 26);
    Bass(s, p, 3, chords[p], "r.......f.......", 44);
    Arpeggio(s, p, 4, PLUCK, chords[p], 2, shape, p == 0 ? 22 : 30, 4);
  }
  Line(s, 2, 5, BELL, 2,
       "E5 . . A5 G5 . E5 .  F5 . E5 . C5 . . .  E5 . G5 . C6 . B5 G5  D5 . . . . . . .", 40);
  Line(s, 3, 5, BELL, 2,
       "A5 . G5 . F5 . E5 .  D5 . E5 . G5 . . .  E5 . . . C5 . B4 .  B4 . . . G#4 . . .", 40);
  Echo(s, 2, 5, 6, 3, 18);
  Echo(s, 3, 5, 6, 3, 18);
  s.order = {0, 1, 2, 3};
  return s;
}

Song MG_LandingTheme() {
  Song s;
  s.title = "First Landing";
  s.channels = 9;
  s.speed = 6;
  s.tempo = 116;
  AddStandardSamples(s);
  const char* a = "Dm Bb F C";
  const char* b = "Dm Bb C A";
  for (int i = 0; i < 4; ++i) s.AddPattern();
  const char* chords[4] = {a, b, a, b};
  for (int p = 0; p < 4; ++p) {
    Drums(s, p, 0, KICK, "x.......x.......", 60);
    Drums(s, p, 1, SNARE, "....x.......x...", 44);
    Drums(s, p, 2, HAT, "x.o.x.o.x.o.x.oo", 40);
    Bass(s, p, 3, chords[p], "r.r.o.r.r.r.o.f.", 46);
    Pad(s, p, 4, chords[p], 18);
    if (p > 0) Arpeggio(s, p, 7, PLUCK, chords[p], 2, {0, 2, 3, 2}, 24, 4);
  }
  // The lead sample is looped and would ring on, so "^" at token 30, row 60, releases it before
  // the pattern ends.
  Line(s, 2, 8, LEAD, 2,
       "A4 . D5 . F5 . E5 D5  F5 . . . D5 . . .  C5 . F5 . A5 . G5 F5  E5 . . . . . ^ .", 44);
  Line(s, 3, 8, LEAD, 2,
       "D5 . F5 . A5 . D6 .  C6 . Bb5 . A5 . F5 .  G5 . E5 . C5 . E5 .  C#5 . . . E5 . ^ .", 44);
  // The repeat goes back to pattern 1, so the opening without plucks is heard once a pass.
  s.order = {0, 1, 2, 3, 1, 2, 3};
  return s;
}

Song MG_RiverTheme() {
  Song s;
  s.title = "River Crossing";
  s.channels = 9;
  s.speed = 6;
  s.tempo = 96;
  AddStandardSamples(s);
  const char* a = "G D Em C";
  const char* b = "Am Em C D";
  for (int i = 0; i < 4; ++i) s.AddPattern();
  const char* chords[4] = {a, a, b, a};
  for (int p = 0; p < 4; ++p) {
    Drums(s, p, 0, KICK, "x.........x.....", 52);
    Drums(s, p, 2, HAT, "..x...x...x...x.", 34);
    if (p > 0) Drums(s, p, 1, SNARE, "........x.......", 30);
    Bass(s, p, 3, chords[p], "r.....r...f.....", 44);
    Pad(s, p, 4, chords[p], 16);
    // Step 1 puts a note on every row, an octave higher than the other tunes' broken chords, so
    // the shape of 8 runs twice per chord.
    Arpeggio(s, p, 7, PLUCK, chords[p], 1, {0, 1, 2, 3, 2, 1, 2, 4}, 22, 5);
  }
  Line(s, 1, 8, LEAD, 2,
       "B4 . D5 . G5 . F#5 .  A5 . . . F#5 . D5 .  E5 . G5 . B5 . A5 G5  E5 . . . . . ^ .", 40);
  Line(s, 2, 8, LEAD, 2,
       "C5 . E5 . A5 . G5 .  G5 . . . E5 . B4 .  C5 . E5 . G5 . C6 .  A5 . . . F#5 . ^ .", 40);
  Line(s, 3, 8, LEAD, 2,
       "B5 . A5 . G5 . D5 .  F#5 . A5 . D6 . . .  B5 . G5 . E5 . G5 .  G5 . . . . . ^ .", 40);
  s.order = {0, 1, 2, 3};
  return s;
}

Song MG_AssaultTheme() {
  Song s;
  s.title = "Assault";
  s.channels = 8;
  s.speed = 6;
  s.tempo = 136;
  AddStandardSamples(s);
  const char* a = "Em C D B";
  const char* b = "Em Am C B";
  for (int i = 0; i < 4; ++i) s.AddPattern();
  const char* chords[4] = {a, a, b, a};
  for (int p = 0; p < 4; ++p) {
    Drums(s, p, 0, KICK, "x.....x.x.......", 52);
    Drums(s, p, 1, SNARE, "....x.......x..o", 46);
    Drums(s, p, 2, HAT, "xoxoxoxoxoxoxoxo", 36);
    Bass(s, p, 3, chords[p], "rrorrrorrrorfrfo", 38);
    if (p > 0) Arpeggio(s, p, 4, PLUCK, chords[p], 2, {0, 2, 3, 2, 4, 2, 3, 1}, 30, 4);
  }
  Line(s, 2, 5, BELL, 2,
       "B5 . . B5 G5 . E5 .  E5 . . . G5 . A5 .  G5 . E5 . C5 . E5 .  D#5 . . . F#5 . B4 .", 44);
  Line(s, 3, 5, BELL, 2,
       "E5 . G5 . B5 . E6 .  D6 . C6 . G5 . E5 .  F#5 . A5 . D6 . C6 .  B5 . . . D#5 . . .", 44);
  Echo(s, 2, 5, 6, 3, 20);
  Echo(s, 3, 5, 6, 3, 20);
  s.order = {0, 1, 2, 3, 2, 3};
  return s;
}

Song MG_CreditsTheme() {
  Song s;
  s.title = "Ramagard";
  s.channels = 8;
  s.speed = 6;
  s.tempo = 90;
  AddStandardSamples(s);
  const char* a = "C Am F G";
  const char* b = "F G Em Am";
  const char* end = "F G C C";
  for (int i = 0; i < 6; ++i) s.AddPattern();
  const char* chords[6] = {a, a, a, b, b, end};
  for (int p = 0; p < 6; ++p) {
    Bass(s, p, 3, chords[p], p == 0 ? "r..............." : "r.......r...f...", 42);
    Arpeggio(s, p, 4, p == 2 || p == 4 ? PLUCK : BELL, chords[p], p == 0 ? 4 : 2, {0, 1, 2, 3, 2, 1, 3, 4},
             p == 0 ? 22 : 26, 4);
    if (p >= 1) Pad(s, p, 0, chords[p], 20);
    if (p == 4) {
      Drums(s, p, 6, KICK, "x.......x.......", 40);
      Drums(s, p, 7, HAT, "....x.......x...", 26);
    }
  }
  Line(s, 1, 5, BELL, 2,
       "G5 . E5 . C5 . E5 .  A5 . . . E5 . C5 .  A5 . G5 . F5 . A5 .  G5 . . . D5 . . .", 40);
  Line(s, 2, 5, LEAD, 2,
       "E5 . G5 . C6 . B5 .  A5 . . . C6 . E5 .  F5 . A5 . C6 . A5 .  B5 . . . . . ^ .", 38);
  Line(s, 3, 5, BELL, 2,
       "A5 . C6 . A5 . F5 .  G5 . B5 . D6 . B5 .  G5 . E5 . B4 . E5 .  C5 . . . A4 . . .", 40);
  Line(s, 4, 5, LEAD, 2,
       "C6 . A5 . F5 . A5 .  B5 . G5 . D5 . G5 .  E5 . G5 . B5 . G5 .  A5 . . . . . ^ .", 38);
  Line(s, 5, 5, BELL, 2, "A5 . G5 . F5 . C5 .  D5 . . . B4 . . .  C5 . . . . . . .  . . . . . . . .", 40);
  // The last chord dies away before the tune begins again.
  Line(s, 5, 0, PAD, 16, "- - - ^", 255);
  // These lines must follow Pad, whose fourth chord starts at row 48. The "^" is token 3 at 16
  // rows a token, so it replaces that chord with a key off and releases the third one.
  Line(s, 5, 1, PAD, 16, "- - - ^", 255);
  Line(s, 5, 2, PAD, 16, "- - - ^", 255);
  s.order = {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 5};
  return s;
}

Song MG_FourChannelTheme() {
  Song s;
  s.title = "Four Winds";
  s.channels = 4;
  s.speed = 6;
  s.tempo = 125;
  // This tune has its own four samples, so the instrument enum doesn't apply and the numbers below
  // are places in this list.
  s.samples = {MG_AtModRate(MG_Bell()), MG_AtModRate(MG_Pluck()), MG_AtModRate(MG_Bass()),
               MG_AtModRate(MG_Kick())};
  s.AddPattern();
  s.AddPattern();
  const char* chords[2] = {"C Am F G", "F G C C"};
  for (int p = 0; p < 2; ++p) {
    // Instruments here: 1 bell, 2 pluck, 3 bass, 4 kick.
    Arpeggio(s, p, 1, 2, chords[p], 2, {0, 1, 2, 3}, 40, 4);
    int row = 0;
    for (const Chord& c : Chords(chords[p])) {
      // The bass stays in octave 3 instead of going through Bass, because MG_WriteMod raises any
      // note below 37 to 37. The lowest root here is C3, exactly 37.
      Put(s, p, row, 2, c.root, 3, 50);
      row += 16;
    }
    Drums(s, p, 3, 4, "x.......x.......", 60);
  }
  Line(s, 0, 0, 1, 4, "E5 G5 C5 . A4 C5 E5 . F5 A5 C5 . D5 . B4 .", 48);
  Line(s, 1, 0, 1, 4, "C5 A4 F4 A4 D5 B4 G4 . C5 . . . . . . .", 48);
  s.order = {0, 1};
  return s;
}
