// ncurses, for the menu alone. The library (with its terminfo library) is
// loaded when the menu first takes the terminal, so that /AUTO and the
// script ways, which never draw, do not load and bind it at every start.
// The calls are the library's own, under their own names; its variables
// are reached through pointers.
#ifndef PLATFORM_HOST_TERMINAL_CURSES_LIBRARY_H_
#define PLATFORM_HOST_TERMINAL_CURSES_LIBRARY_H_

#include <curses.h>
#include <stddef.h>

// As term.h names it.
typedef struct term TERMINAL;

struct CursesLibrary {
  // The terminfo library's, as term.h declares them (term.h itself is
  // left out: it names a macro for every capability).
  int (*setupterm)(const char* name, int fd, int* error);
  char* (*tigetstr)(const char* capability);
  int (*del_curterm)(TERMINAL* terminal);
  TERMINAL** currentTerminal;  // cur_term
  // ncurses', typed as its header declares them.
  decltype(&::newterm) newterm;
  decltype(&::endwin) endwin;
  decltype(&::raw) raw;
  decltype(&::noecho) noecho;
  decltype(&::nonl) nonl;
  decltype(&::has_colors) has_colors;
  decltype(&::start_color) start_color;
  decltype(&::init_pair) init_pair;
  decltype(&::wbkgdset) wbkgdset;
  decltype(&::werase) werase;
  decltype(&::wmove) wmove;
  decltype(&::waddch) waddch;
  decltype(&::waddnstr) waddnstr;
  decltype(&::wrefresh) wrefresh;
  decltype(&::resizeterm) resizeterm;
  decltype(&::clearok) clearok;
  WINDOW** standardScreen;  // stdscr
  WINDOW** currentScreen;   // curscr
  int* rows;                // LINES
  int* columns;             // COLS
  int* colours;             // COLORS
  int* colourPairs;         // COLOR_PAIRS
};

// The library once LoadCursesLibrary has loaded it; null before.
extern const CursesLibrary* curses;

// Loads the library and binds every call and variable, once. False, with
// a one-line reason in error, when it cannot be had whole.
bool LoadCursesLibrary(char* error, size_t capacity);

#endif  // PLATFORM_HOST_TERMINAL_CURSES_LIBRARY_H_
