/*
 * Holds MixerSettings to 35 words and 10 bytes, unpadded: 80 bytes.
 */
#include "settings/mixer_settings.h"

#include <gtest/gtest.h>

TEST(MixerSettings, FieldWidths) {
  EXPECT_EQ(sizeof(MixerSettings), 35 * 2 + 10 * 1u);
}
