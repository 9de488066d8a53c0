// The one model object's radius before the fit.
#include <gtest/gtest.h>

#include "viewer/neuter/neuter.h"

TEST(ObjectRecord, RadiusStartsAtSixAndAHalf) { EXPECT_EQ(ObjectRadius, 6815744); }
