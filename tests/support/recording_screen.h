// The unit tests' screen back end: a grid of cells with attributes and a
// cursor, fed by scripted keys and lines instead of a keyboard.
#ifndef TESTS_SUPPORT_RECORDING_SCREEN_H_
#define TESTS_SUPPORT_RECORDING_SCREEN_H_

#include <stdint.h>

#include <string>
#include <vector>

// Larger than the 80x25 text screen, so that writes beyond it show up.
constexpr int kRecordedRows = 30;
constexpr int kRecordedColumns = 80;

struct RecordingScreen {
  char cells[kRecordedRows][kRecordedColumns];
  uint8_t attributes[kRecordedRows][kRecordedColumns];
  int cursorRow;
  int cursorColumn;
  int clears;                 // ClearScreen calls
  int reservedRows;           // the last ReserveScreenRows, 0 after a clear
  int cellWrites;             // WriteCellAtCursor calls
  int outsideWrites;          // cells written outside the grid
  std::vector<uint8_t> keys;  // ReadKey's codes, in order
  std::vector<std::string> lines;  // ReadLine's replies, in order
  bool linesEndInput;              // after the last line: end of input
  bool keysFromFile;               // KeysFromConsole gives 0
  int keyReads;
  int keyWaitingCalls;
  bool exhausted;  // a read found its script empty
};

extern RecordingScreen recordingScreen;

// Blank grid (blanks, attribute 7), cursor at 0,0, empty scripts.
void ResetRecordingScreen();
// The keys as their characters, appended to the script.
void ScriptKeys(const std::string& keys);
void ScriptLine(const std::string& line);
// One row's characters, trailing blanks cut.
std::string RecordedRow(int row);
// The characters of count cells from (row, column).
std::string RecordedText(int row, int column, int count);
uint8_t RecordedAttribute(int row, int column);

#endif  // TESTS_SUPPORT_RECORDING_SCREEN_H_
