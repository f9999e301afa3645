// The screen primitives over a recorded grid. A read that finds its script
// empty marks the test as failed and answers X, then N, so that the menu
// loop and the save question always come to an end.
#include "tests/support/recording_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/keys.h"
#include "ui/screen.h"

// Holds the one screen that the cursor, cell, key and line primitives share, so a test can script
// input, run the UI code and then read back what it drew. Output goes through the cursor into the
// grid, and ReadLine echoes its replies by the same path. Scripts are consumed from the front, and
// counters note the calls. ResetRecordingScreen has to run before each test's scripting, as it
// empties the scripts too.
RecordingScreen recordingScreen;

static void BlankGrid() {
  memset(recordingScreen.cells, ' ', sizeof recordingScreen.cells);
  memset(recordingScreen.attributes, 7, sizeof recordingScreen.attributes);
}

void ResetRecordingScreen() {
  // This zeroes counters, flags and cursor but also the cells, which must hold blanks for
  // RecordedRow to trim them; hence BlankGrid afterwards.
  recordingScreen = RecordingScreen();
  BlankGrid();
}

void ScriptKeys(const std::string& keys) {
  for (char key : keys) {
    // The cast keeps codes above 127 positive where char is signed.
    recordingScreen.keys.push_back(static_cast<uint8_t>(key));
  }
}

void ScriptLine(const std::string& line) {
  recordingScreen.lines.push_back(line);
}

std::string RecordedRow(int row) {
  std::string text(recordingScreen.cells[row], kRecordedColumns);
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string RecordedText(int row, int column, int count) {
  return std::string(&recordingScreen.cells[row][column], count);
}

uint8_t RecordedAttribute(int row, int column) {
  return recordingScreen.attributes[row][column];
}

void SetCursorPosition(int16_t row, int16_t column) {
  // A position of -1 becomes 255, which lies outside the grid, so a write there is counted in
  // outsideWrites instead of touching memory.
  recordingScreen.cursorRow = row & 0xFF;
  recordingScreen.cursorColumn = column & 0xFF;
}

void WriteCellAtCursor(char character, uint8_t attribute) {
  ++recordingScreen.cellWrites;
  int row = recordingScreen.cursorRow;
  int column = recordingScreen.cursorColumn;
  if (row >= kRecordedRows || column >= kRecordedColumns) {
    ++recordingScreen.outsideWrites;
    return;
  }
  recordingScreen.cells[row][column] = character;
  recordingScreen.attributes[row][column] = attribute;
}

void ReadCursorPosition(int16_t* row, int16_t* column) {
  *row = static_cast<int16_t>(recordingScreen.cursorRow);
  *column = static_cast<int16_t>(recordingScreen.cursorColumn);
}

void ClearScreen() {
  // The cursor stays where it was; only the grid and the reserved rows are cleared.
  ++recordingScreen.clears;
  recordingScreen.reservedRows = 0;
  BlankGrid();
}

void ReserveScreenRows(int16_t rows) {
  recordingScreen.reservedRows = rows;
}

static uint8_t FallbackKey() {
  // The failure is reported once per reset, however many more reads follow.
  if (!recordingScreen.exhausted) {
    ADD_FAILURE() << "the key script ran out";
    recordingScreen.exhausted = true;
  }
  // ReadKey has already counted this read, so parity picks the answer: after three scripted keys,
  // read 4 gives X and read 5 gives N. Alternating ensures that a loop waiting for either one gets
  // it within two reads.
  return recordingScreen.keyReads % 2 == 0 ? 'X' : 'N';
}

uint8_t ReadKey() {
  ++recordingScreen.keyReads;
  if (recordingScreen.keys.empty()) return FallbackKey();
  uint8_t key = recordingScreen.keys.front();
  recordingScreen.keys.erase(recordingScreen.keys.begin());
  return key;
}

uint16_t KeyWaiting() {
  ++recordingScreen.keyWaitingCalls;
  // Holds even with an empty script, so a polling caller goes on to ReadKey and its fallback
  // answer.
  return 1;
}

uint16_t KeysFromConsole() {
  return recordingScreen.keysFromFile ? 0 : 1;
}

// Echoes the reply from the cursor, as the console does, keeping at most
// capacity - 1 characters.
void ReadLine(char* buffer, uint16_t capacity) {
  if (recordingScreen.lines.empty()) {
    if (!recordingScreen.linesEndInput) {
      ADD_FAILURE() << "the line script ran out";
      recordingScreen.exhausted = true;
    }
    // The buffer is left as it was, as ui/keys.h requires for input that ends at once.
    return;
  }
  std::string line = recordingScreen.lines.front();
  recordingScreen.lines.erase(recordingScreen.lines.begin());
  if (line.size() > static_cast<size_t>(capacity - 1))
    line.resize(capacity - 1);
  for (char c : line) {
    // The echo keeps each cell's attribute. The modulo keeps that lookup inside the grid when the
    // cursor is not: column 80 looks at column 0, while the write itself counts as outside.
    WriteCellAtCursor(
        c, RecordedAttribute(recordingScreen.cursorRow % kRecordedRows,
                             recordingScreen.cursorColumn % kRecordedColumns));
    // WriteCellAtCursor does not move the cursor, so each character has to step it.
    ++recordingScreen.cursorColumn;
  }
  // The extra byte is the terminator; with capacity 80, at most 79 characters are left by now, so
  // it fits.
  memcpy(buffer, line.c_str(), line.size() + 1);
}
