// The control kinds, in the order in which the menu lists them. The seven
// Sound Blaster controls are always there; the rest need the codec, and
// some of those also a fitted input, output or tone chip.
#include "ui/control_kinds.h"

#include "ui/control_menu.h"

using S = MixerSettings;

const ControlKindRow kControlKinds[] = {
    {KindMasterVolume, &S::MasterVolume, nullptr, "Set the Master Volume",
     "Current master volume", PromptVolume0To8, false, nullptr},
    {KindMasterMute, nullptr, &S::MasterMute, "Set the Master Mute",
     "Current Master Mute", PromptMuted, false, nullptr},
    {KindWaveVolume, &S::WaveVolume, nullptr, "Set the WAVE Volume",
     "Current wave volume", PromptVolume0To8, false, nullptr},
    {KindOpl3Volume, &S::Opl3Volume, nullptr, "Set the OPL3 Volume",
     "Current opl3 volume", PromptVolume0To8, false, nullptr},
    {KindAux1Volume, &S::Aux1Volume, nullptr, "Set the CD Volume",
     "Current CD volume", PromptVolume0To8, false, nullptr},
    {KindLineinVolume, &S::LineinVolume, nullptr, "Set the LINE-IN Volume",
     "Current LINE-IN volume", PromptVolume0To8, false, nullptr},
    {KindMicinVolume, &S::MicinVolume, nullptr, "Set the MIC-IN Volume",
     "Current MIC-IN volume", PromptVolume0To5, false, nullptr},
    {KindMpu401Volume, &S::Mpu401Volume, nullptr, "Set the MPU401 Volume",
     "Current mpu401 volume", PromptVolume0To5, true, nullptr},
    {KindVidVolume, &S::VidVolume, nullptr, "Set the Video Volume",
     "Current VID volume", PromptVolume0To8, true, nullptr},
    {KindI2S0Volume, &S::I2S0Volume, nullptr, "Set the I2S0 Volume",
     "Current I2S0 volume", PromptVolume0To8, true, &S::I2S0Mode},
    {KindI2S1Volume, &S::I2S1Volume, nullptr, "Set the I2S1 Volume",
     "Current I2S1 volume", PromptVolume0To8, true, &S::I2S1Mode},
    {KindXctl0Status, &S::xctl0Status, nullptr, "Set the XCTL0 Status",
     "Current XCTL0 status", PromptOnOff, true, &S::xctl0Func},
    {KindXctl1Status, &S::xctl1Status, nullptr, "Set the XCTL1 Status",
     "Current XCTL1 status", PromptOnOff, true, &S::xctl1Func},
    {KindDDDVolume, &S::DDDVolume, nullptr, "Set the 3D Volume",
     "Current 3D volume", PromptVolume0To8, true, nullptr},
    {KindBass, &S::Bass, nullptr, "Set the Bass Volume", "Current Bass Volume",
     PromptValue0To12, true, &S::xcToneCircuit},
    {KindTreble, &S::Treble, nullptr, "Set the Treble Volume",
     "Current Treble Volume", PromptValue0To12, true, &S::xcToneCircuit},
};
const uint16_t kControlKindCount =
    sizeof kControlKinds / sizeof kControlKinds[0];

const ControlKindRow* FindControlKind(uint16_t kind) {
  for (uint16_t i = 0; i < kControlKindCount; ++i) {
    if (kControlKinds[i].kind == kind) return &kControlKinds[i];
  }
  return nullptr;
}

uint16_t ReadControlValue(const ControlKindRow* row,
                          const MixerSettings* source) {
  if (row->field == nullptr) return source->*(row->byteField);
  return source->*(row->field);
}

void StoreControlValue(const ControlKindRow* row, MixerSettings* target,
                       uint16_t value) {
  if (row->field == nullptr) {
    target->*(row->byteField) = static_cast<uint8_t>(value & 0xFF);
    return;
  }
  target->*(row->field) = value;
}
