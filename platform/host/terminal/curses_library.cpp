// The library is asked for by the name that a program linked with it
// records (MIXER_CURSES_LIBRARY, found by the build), so that the loader
// finds the file that it would have loaded at the start, by the same
// rules: a run with privilege ignores LD_LIBRARY_PATH here as there. Its
// terminfo library comes with it, as its own dependency.
#include "platform/host/terminal/curses_library.h"

#include <dlfcn.h>
#include <stdio.h>

const CursesLibrary* curses = nullptr;

namespace {

CursesLibrary loaded;

struct Binding {
  const char* name;
  void** slot;
};

// A slot of the table, for the address that dlsym gives.
template <class Pointer>
void** SlotOf(Pointer* pointer) {
  return reinterpret_cast<void**>(pointer);
}

#define MIXER_BIND(name, member) \
  { name, SlotOf(&loaded.member) }
const Binding kBindings[] = {
    MIXER_BIND("setupterm", setupterm),
    MIXER_BIND("tigetstr", tigetstr),
    MIXER_BIND("del_curterm", del_curterm),
    MIXER_BIND("cur_term", currentTerminal),
    MIXER_BIND("newterm", newterm),
    MIXER_BIND("endwin", endwin),
    MIXER_BIND("raw", raw),
    MIXER_BIND("noecho", noecho),
    MIXER_BIND("nonl", nonl),
    MIXER_BIND("has_colors", has_colors),
    MIXER_BIND("start_color", start_color),
    MIXER_BIND("init_pair", init_pair),
    MIXER_BIND("wbkgdset", wbkgdset),
    MIXER_BIND("werase", werase),
    MIXER_BIND("wmove", wmove),
    MIXER_BIND("waddch", waddch),
    MIXER_BIND("waddnstr", waddnstr),
    MIXER_BIND("wrefresh", wrefresh),
    MIXER_BIND("resizeterm", resizeterm),
    MIXER_BIND("clearok", clearok),
    MIXER_BIND("stdscr", standardScreen),
    MIXER_BIND("curscr", currentScreen),
    MIXER_BIND("LINES", rows),
    MIXER_BIND("COLS", columns),
    MIXER_BIND("COLORS", colours),
    MIXER_BIND("COLOR_PAIRS", colourPairs),
};
#undef MIXER_BIND

}  // namespace

bool LoadCursesLibrary(char* error, size_t capacity) {
  if (curses != nullptr) return true;
  void* library = dlopen(MIXER_CURSES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    snprintf(error, capacity, "cannot load %s: %s", MIXER_CURSES_LIBRARY,
             dlerror());
    return false;
  }
  for (const Binding& binding : kBindings) {
    *binding.slot = dlsym(library, binding.name);
    if (*binding.slot == nullptr) {
      snprintf(error, capacity, "%s has no %s", MIXER_CURSES_LIBRARY,
               binding.name);
      return false;
    }
  }
  curses = &loaded;
  return true;
}
