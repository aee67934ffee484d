#include <gtest/gtest.h>

#include "platform/vb.h"

TEST(Vb, Placeholder) { SUCCEED(); }
