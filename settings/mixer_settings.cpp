/*
 * Storage for the mixer's shared settings, all zero or empty until loaded.
 */
#include "settings/mixer_settings.h"

MixerSettings settings;
MixerSettings savedSettings;
uint16_t SBAddr;
char VidName[kNameCapacity];
char I2S0NAME[kNameCapacity];
char I2S1NAME[kNameCapacity];
