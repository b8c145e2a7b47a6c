/*
 * Checks that fourCC packs four characters big-endian, the first in the top byte, from a string or
 * four characters.
 */
#include "platform/FourCC.h"

#include <gtest/gtest.h>

TEST (FourCC, FirstCharacterIsMostSignificant)
{
    EXPECT_EQ (orq::fourCC ("Zrbq"), 0x5a726271u);
    EXPECT_EQ (orq::fourCC ("Tkw4"), 0x546b7734u);
    EXPECT_EQ (orq::fourCC ('e', 'l', 'c', 'k'), orq::fourCC ("elck"));
    EXPECT_EQ (orq::fourCC ("\xff\x00\x00\x01"), 0xff000001u);
}
