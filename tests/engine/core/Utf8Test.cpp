// Text from outside becomes valid UTF-8: every byte outside a well-formed sequence becomes U+FFFD,
// and well-formed text is kept as it is.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.hpp"

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// Replacement goes byte by byte, not sequence by sequence: the cut-off pair E2 82 becomes two
// U+FFFD and a surrogate's three bytes become three.
TEST(Utf8Test, ReplacesEveryByteOutsideAWellFormedSequence) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  // The NUL case passes its length, since a string built from a plain literal would stop at the
  // NUL. The literal with the lone high byte is split before b because a hex escape takes in every
  // hex digit that follows, and b is one.
  const Case cases[] = {
      {"ascii", "Level 3", "Level 3"},
      {"empty", "", ""},
      {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"lone high byte",
       "a\xFF"
       "b",
       "a" + R + "b"},
      {"stray continuation", "\x80x", R + "x"},
      {"cut at the end", "ok\xE2\x82", "ok" + R + R},
      {"lead then ascii", "\xC3(", R + "("},
      {"overlong slash", "\xC0\xAF", R + R},
      {"overlong three bytes", "\xE0\x80\xAF", R + R + R},
      {"surrogate", "\xED\xA0\x80", R + R + R},
      {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", R + R + R + R + R},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"a parser's message quoting bytes", "syntax error while parsing value - invalid literal; last read: '\xFE\xFF'",
       "syntax error while parsing value - invalid literal; last read: '" + R + R + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::ValidUtf8(c.in), c.out);
    // A text counts as valid exactly when the conversion would leave it unchanged.
    EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out);
    EXPECT_TRUE(engine::IsValidUtf8(c.out));
    std::string inPlace = c.in;
    // The return value says whether anything was replaced, so kept text gives false.
    EXPECT_EQ(engine::MakeValidUtf8(inPlace), c.in != c.out);
    EXPECT_EQ(inPlace, c.out);
  }
}

}  // namespace
