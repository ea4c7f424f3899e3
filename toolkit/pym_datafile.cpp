#include <allegro.h>

#include "toolkit/pym_init.h"

void* PYM_LoadDataObject(const char* name) {
  DATAFILE* object = load_datafile_object("PYM.dat", name);
  if (!object) return nullptr;
  // The caller keeps the data; only the wrapper and its properties go.
  void* data = object->dat;
  object->dat = nullptr;
  unload_datafile_object(object);
  return data;
}
