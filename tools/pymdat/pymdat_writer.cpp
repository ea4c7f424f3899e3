#include "tools/pymdat/pymdat_writer.h"

#include <allegro.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/pymdat/pymdat_font.h"
#include "tools/pymdat/pymdat_images.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;  // NAME in the datafile
  std::string type;  // datafile type: "FONT" or "BMP"
  std::string file;  // the image file in the scratch folder
};

// Removes the scratch folder however the build ends.
struct ScratchFolder {
  std::string path;
  ~ScratchFolder() {
    if (!path.empty()) {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  }
};

std::string LogTail(const std::string& logPath) {
  std::ifstream in(logPath);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.size() > 2000) text = "..." + text.substr(text.size() - 2000);
  return text;
}

std::string SaveImage(BITMAP* bmp, const std::string& path) {
  if (!bmp) return "out of memory drawing " + path;
  PALETTE pal;
  for (int i = 0; i < PAL_SIZE; ++i) pal[i].r = pal[i].g = pal[i].b = 0;
  pal[1].r = pal[1].g = pal[1].b = 63;  // glyph pixels of the font sheet
  pal[255].r = pal[255].g = 63;         // the lines between its cells
  const int rc = save_bmp(path.c_str(), bmp, pal);
  destroy_bitmap(bmp);
  return rc == 0 ? "" : "could not write " + path;
}

// Loads the datafile back and checks that every entry is there by name with
// its type, so that a datafile `dat` got wrong never replaces a good one.
std::string CheckDatafile(const std::string& path, const std::vector<Entry>& entries) {
  DATAFILE* data = load_datafile(path.c_str());
  if (!data) return "the datafile " + path + " made by dat cannot be read back";
  std::string error;
  for (const Entry& e : entries) {
    DATAFILE* object = find_datafile_object(data, e.name.c_str());
    const int type = e.type == "FONT" ? DAT_FONT : DAT_BITMAP;
    if (!object) {
      error = "dat left \"" + e.name + "\" out of the datafile";
      break;
    }
    if (object->type != type) {
      error = "\"" + e.name + "\" is not of type " + e.type + " in the datafile";
      break;
    }
  }
  unload_datafile(data);
  return error;
}

}  // namespace

int PymDat_Run(const std::string& program, const std::string args[], int count, const std::string& folder,
               const std::string& logPath, std::string* error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (int i = 0; i < count; ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *error = "cannot run " + program + ": " + std::strerror(rc);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      *error = "lost track of " + program + ": " + std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  *error = program + " was ended by signal " + std::to_string(WTERMSIG(status));
  return -1;
}

std::string PymDat_Build(const std::string& datProgram, const std::string& output,
                         const std::string& scratchParent) {
  const std::string fontError = PymDat_CheckFontTable();
  if (!fontError.empty()) return "the font table is wrong: " + fontError;

  std::error_code ec;
  fs::create_directories(scratchParent, ec);
  std::string pattern = (fs::path(scratchParent) / "pymdat.XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "cannot make a scratch folder in " + scratchParent + ": " + std::strerror(errno);
  ScratchFolder scratch{buf.data()};

  // The image files, named by position so that no object name ever becomes
  // part of a path.
  std::vector<Entry> entries;
  auto fileFor = [&](size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "obj%03zu.bmp", i);
    return (fs::path(scratch.path) / name).string();
  };
  entries.push_back({"_font_standard", "FONT", fileFor(0)});
  std::string error = SaveImage(PymDat_DrawFontSheet(), entries.back().file);
  if (!error.empty()) return error;
  for (const auto* list : {&PymDat_Pointers(), &PymDat_Icons()}) {
    for (const PymDat_ImageDef& def : *list) {
      entries.push_back({def.name, "BMP", fileFor(entries.size())});
      error = SaveImage(PymDat_DrawImage(def), entries.back().file);
      if (!error.empty()) return error;
    }
  }

  // One dat run per object, in the scratch folder: dat applies NAME= to the
  // objects whose names stand on its command line, and with -k an added
  // file's object is named after the file exactly as given.
  const std::string datafile = (fs::path(scratch.path) / "PYM.dat").string();
  const std::string log = (fs::path(scratch.path) / "dat.log").string();
  for (const Entry& e : entries) {
    const std::string file = fs::path(e.file).filename().string();
    const std::string args[] = {"-k", "-s0", "PYM.dat", "-a", "-t", e.type, file, "NAME=" + e.name};
    const int rc = PymDat_Run(datProgram, args, 8, scratch.path, log, &error);
    if (rc != 0) {
      if (rc > 0) error = datProgram + " failed (exit status " + std::to_string(rc) + ") adding \"" + e.name + "\"";
      return error + "\n" + LogTail(log);
    }
  }
  error = CheckDatafile(datafile, entries);
  if (!error.empty()) return error + "\n" + LogTail(log);

  // Copied beside the output first, so that the output is replaced whole.
  const fs::path out(output);
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  const fs::path part = out.string() + ".part";
  fs::copy_file(datafile, part, fs::copy_options::overwrite_existing, ec);
  if (ec) return "cannot write " + part.string() + ": " + ec.message();
  fs::rename(part, out, ec);
  if (ec) {
    fs::remove(part, ec);
    return "cannot replace " + output;
  }
  return "";
}
