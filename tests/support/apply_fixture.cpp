/*
 * Cuts the recorded port trace into the part that belongs to one indexed register, and decodes the
 * serial frames shifted out through a codec register. The two slicing functions each take a fresh
 * copy of the trace and share one search, so over the same trace the second slice starts right
 * where the first ends. The frame decoder scans the whole trace on its own; a wrong count of
 * writes or bits becomes a test failure, and decoding goes on.
 */
#include "tests/support/apply_fixture.h"

namespace {

bool SelectsRegister(const PortAccess& access, const IndexedChip& chip,
                     uint16_t index) {
  // The value must match in full: an index written with an extra bit, such as 0x81, does not
  // select register 1 here.
  return access.op == kOutByte && access.port == chip.indexPort &&
         access.value == index;
}

bool IsChipPort(const PortAccess& access, const IndexedChip& chip) {
  return access.port >= chip.indexPort && access.port <= chip.lastPort;
}

// Where the register's accesses begin and end in the trace, [first, end).
void FindRegister(const std::vector<PortAccess>& trace, const IndexedChip& chip,
                  uint16_t index, size_t* first, size_t* end) {
  *first = 0;
  while (*first < trace.size() && !SelectsRegister(trace[*first], chip, index))
    ++*first;
  *end = *first;
  // Left at trace.size(), both ends would make the accesses after the register empty instead of
  // the whole trace.
  if (*first == trace.size()) {
    *first = *end = 0;
    return;
  }
  // Selecting the same index again does not end the run. For the mixer chip and index 4, "outb 224
  // 4, outb 225 9, outb 224 4, inb 225, outb 224 22" gives [0, 4).
  for (++*end; *end < trace.size(); ++*end) {
    const PortAccess& access = trace[*end];
    const bool selectsAnother = access.op == kOutByte &&
                                access.port == chip.indexPort &&
                                access.value != index;
    if (!IsChipPort(access, chip) || selectsAnother) break;
  }
}

}  // namespace

std::vector<PortAccess> RegisterAccesses(const IndexedChip& chip,
                                         uint16_t index) {
  const std::vector<PortAccess> trace = RecordedAccesses();
  size_t first, end;
  FindRegister(trace, chip, index, &first, &end);
  return std::vector<PortAccess>(trace.begin() + first, trace.begin() + end);
}

std::vector<PortAccess> AccessesAfterRegister(const IndexedChip& chip,
                                              uint16_t index) {
  const std::vector<PortAccess> trace = RecordedAccesses();
  size_t first, end;
  FindRegister(trace, chip, index, &first, &end);
  return std::vector<PortAccess>(trace.begin() + end, trace.end());
}

// The bits are taken at the rising clock edges of each 84-write frame,
// after the two lead-in pulses. Frame writes select register 1 with the
// ready bit kept (0x81).
std::vector<std::pair<int, int>> ToneFramesSent() {
  std::vector<uint16_t> lines;
  std::vector<PortAccess> trace = RecordedAccesses();
  for (size_t i = 1; i < trace.size(); ++i) {
    // A data write counts only directly after the select, hence the start at 1.
    if (trace[i].op == kOutByte && trace[i].port == kWssData &&
        trace[i - 1] == (PortAccess{kOutByte, kWss, 0x81})) {
      // Bit 0 is the clock, bit 1 the data.
      lines.push_back(trace[i].value & 3);
    }
  }
  std::vector<std::pair<int, int>> frames;
  EXPECT_EQ(lines.size() % 84, 0u);
  for (size_t start = 0; start + 84 <= lines.size(); start += 84) {
    std::vector<int> bits;
    for (size_t step = start + 1; step < start + 84; ++step) {
      if ((lines[step - 1] & 1) == 0 && (lines[step] & 1) != 0) {
        bits.push_back(lines[step] >> 1);
      }
    }
    EXPECT_EQ(bits.size(), 18u);
    int reg = 0;
    int value = 0;
    for (int bit = 0; bit < 8 && bits.size() == 18; ++bit) {
      // Both bytes come lowest bit first: a lone 1 in bits[3] gives register 2. With a wrong bit
      // count the loop is skipped and the frame reads (0, 0).
      reg |= bits[2 + bit] << bit;
      value |= bits[10 + bit] << bit;
    }
    frames.push_back({reg, value});
  }
  return frames;
}
