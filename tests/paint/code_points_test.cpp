// UTF-8 text decoded into the code points pens draw.

#include <gtest/gtest.h>

#include "engine/paint/CodePoints.h"

using namespace engine::render;

namespace {

TEST(CodePoints, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("añ€"), U"añ€");
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b"),
              U"a?b");
    EXPECT_EQ(decodeUtf8("\xc3"), U"?");      // cut short
    EXPECT_EQ(decodeUtf8("\xc3(x"), U"?(x");  // a lead byte without its continuation
}

}  // namespace
