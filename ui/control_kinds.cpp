// The control kinds, in the order in which the menu lists them. The seven
// Sound Blaster controls are always there; the rest need the codec, and
// some of those also a fitted input, output or tone chip.
#include "ui/control_kinds.h"

#include "settings/setting_fields.h"

using S = MixerSettings;

// Slots are numbered in this order, and when all sixteen controls are listed the last row finds no
// slot, so moving the treble would drop another control. Field offsets are held in 8 bits, and a
// gate is read as a 16-bit field. With needsCodec true and kNoField as the gate, the WSS port
// alone is enough, as for the 3D volume.
const ControlKindRow kControlKinds[] = {
    {KindMasterVolume, offsetof(S, MasterVolume), false,
     "Set the Master Volume", "Current master volume", PromptVolume0To8, false,
     kNoField},
    {KindMasterMute, offsetof(S, MasterMute), true, "Set the Master Mute",
     "Current Master Mute", PromptMuted, false, kNoField},
    {KindWaveVolume, offsetof(S, WaveVolume), false, "Set the WAVE Volume",
     "Current wave volume", PromptVolume0To8, false, kNoField},
    {KindOpl3Volume, offsetof(S, Opl3Volume), false, "Set the OPL3 Volume",
     "Current opl3 volume", PromptVolume0To8, false, kNoField},
    {KindAux1Volume, offsetof(S, Aux1Volume), false, "Set the CD Volume",
     "Current CD volume", PromptVolume0To8, false, kNoField},
    {KindLineinVolume, offsetof(S, LineinVolume), false,
     "Set the LINE-IN Volume", "Current LINE-IN volume", PromptVolume0To8,
     false, kNoField},
    {KindMicinVolume, offsetof(S, MicinVolume), false, "Set the MIC-IN Volume",
     "Current MIC-IN volume", PromptVolume0To5, false, kNoField},
    {KindMpu401Volume, offsetof(S, Mpu401Volume), false,
     "Set the MPU401 Volume", "Current mpu401 volume", PromptVolume0To5, true,
     kNoField},
    {KindVidVolume, offsetof(S, VidVolume), false, "Set the Video Volume",
     "Current VID volume", PromptVolume0To8, true, kNoField},
    {KindI2S0Volume, offsetof(S, I2S0Volume), false, "Set the I2S0 Volume",
     "Current I2S0 volume", PromptVolume0To8, true, offsetof(S, I2S0Mode)},
    {KindI2S1Volume, offsetof(S, I2S1Volume), false, "Set the I2S1 Volume",
     "Current I2S1 volume", PromptVolume0To8, true, offsetof(S, I2S1Mode)},
    {KindXctl0Status, offsetof(S, xctl0Status), false, "Set the XCTL0 Status",
     "Current XCTL0 status", PromptOnOff, true, offsetof(S, xctl0Func)},
    {KindXctl1Status, offsetof(S, xctl1Status), false, "Set the XCTL1 Status",
     "Current XCTL1 status", PromptOnOff, true, offsetof(S, xctl1Func)},
    {KindDDDVolume, offsetof(S, DDDVolume), false, "Set the 3D Volume",
     "Current 3D volume", PromptVolume0To8, true, kNoField},
    {KindBass, offsetof(S, Bass), false, "Set the Bass Volume",
     "Current Bass Volume", PromptValue0To12, true, offsetof(S, xcToneCircuit)},
    {KindTreble, offsetof(S, Treble), false, "Set the Treble Volume",
     "Current Treble Volume", PromptValue0To12, true,
     offsetof(S, xcToneCircuit)},
};
const uint16_t kControlKindCount =
    sizeof kControlKinds / sizeof kControlKinds[0];

// The rows follow PromptVariant, which is the index: PromptValue0To12 is 2 and picks the third
// row. The range in a text and the maximum behind it state the same limit and have to change
// together.
const PromptRow kPrompts[] = {
    {"Please select the new volume [0 to 5] : ", 5},
    {"Please select the new volume [0 to 8] : ", 8},
    {"Please select the new value [0 to 12] : ", 12},
    {"Please select [1=muted, 0=unmuted] : ", 1},
    {"Please select [1=on, 0=off] : ", 1},
};

// Searches by code because the table is not sorted by it: 268, the master mute, stands at index 1
// and 257, the wave volume, at index 2.
const ControlKindRow* FindControlKind(uint16_t kind) {
  for (uint16_t i = 0; i < kControlKindCount; ++i) {
    if (kControlKinds[i].kind == kind) return &kControlKinds[i];
  }
  // A slot that was never filled holds kind 0 and ends here; ShowMenuLine then shows the value 0.
  return nullptr;
}

uint16_t ReadControlValue(const ControlKindRow* row,
                          const MixerSettings* source) {
  // A 16-bit read of the master mute would take in the byte next to it.
  if (row->byteField) return ReadByteField(source, row->field);
  return ReadWordField(source, row->field);
}

void StoreControlValue(const ControlKindRow* row, MixerSettings* target,
                       uint16_t value) {
  if (row->byteField) {
    // A 16-bit store would overwrite the neighbouring byte. Of 0x0101 only 0x01 is kept.
    StoreByteField(target, row->field, static_cast<uint8_t>(value & 0xFF));
    return;
  }
  StoreWordField(target, row->field, value);
}
