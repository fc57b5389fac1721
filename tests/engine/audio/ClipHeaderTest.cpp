// Clip lengths read from the files' own bytes, as a headless run needs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/ClipHeader.hpp"
#include "tests/engine/audio/TestSounds.hpp"

namespace {

using audiotest::OggPage;
using audiotest::PutU16;
using audiotest::PutU32;
using audiotest::SineWav;
using audiotest::VorbisIdHeader;
using audiotest::WavSpec;
using engine::ClipHeader;

// A file to generate and the frame count expected from it. The count is written out by hand, so
// the parser is not checked against the generator's own sum.
struct WavCase {
  const char* name;
  WavSpec spec;
  // Seconds times rate, whatever the channels: 1.5 s at 44100 Hz is 66150 in stereo too.
  int frames;
};

class ClipHeaderWav : public ::testing::TestWithParam<WavCase> {};

TEST_P(ClipHeaderWav, LengthComesFromTheDataChunkAndTheFrameSize) {
  const WavCase& c = GetParam();
  const auto format = ClipHeader::ParseWav(SineWav(c.spec));
  // Stops the test here on a refusal, as the lines below dereference the optional.
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->frequency, c.spec.rate);
  EXPECT_EQ(format->channels, c.spec.channels);
  EXPECT_EQ(format->frames, c.frames);
  EXPECT_NEAR(format->length(), static_cast<double>(c.frames) / c.spec.rate, 1e-9);
}

// The spec's fields run seconds, rate, channels, bits, extraChunk, claimedExtra. The odd chunk
// holds 3 bytes and a pad byte, so a parser that skips just 3 misses the data chunk. The last case
// holds 2000 frames of 2 bytes but claims 4000 bytes more, which taken at its word would give 4000
// frames.
INSTANTIATE_TEST_SUITE_P(Files, ClipHeaderWav,
                         ::testing::Values(WavCase{"Mono16", {0.5, 22050, 1, 16, false, 0}, 11025},
                                           WavCase{"Stereo16", {1.5, 44100, 2, 16, false, 0}, 66150},
                                           WavCase{"Mono8", {0.25, 8000, 1, 8, false, 0}, 2000},
                                           WavCase{"OddChunkBeforeData", {0.1, 10000, 2, 16, true, 0}, 1000},
                                           // A writer that never finished the header: only what is there plays.
                                           WavCase{"DataSizeBeyondTheFile", {0.2, 10000, 1, 16, false, 4000}, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipHeader, RefusesWhatIsNotAWavFile) {
  const std::string good = SineWav({});
  EXPECT_FALSE(ClipHeader::ParseWav("").has_value());
  // The length is passed because the literal holds zero bytes, at which a plain C string would
  // end.
  EXPECT_FALSE(ClipHeader::ParseWav(std::string("RIFF\x04\0\0\0WAVE", 12)).has_value());  // no chunks
  EXPECT_FALSE(ClipHeader::ParseWav("RIFX" + good.substr(4)).has_value());                // big-endian form
  // 12 bytes of RIFF header and 24 of format chunk make 36, so the format is whole and the data
  // chunk is absent.
  EXPECT_FALSE(ClipHeader::ParseWav(good.substr(0, 36)).has_value());                     // cut before data
  std::string noFormat = good;
  // Offset 12 is the format chunk's id. Its size stays valid, so the data chunk can still be
  // reached, but with no format to read it by.
  noFormat.replace(12, 4, "junk");
  EXPECT_FALSE(ClipHeader::ParseWav(noFormat).has_value());
}

TEST(ClipHeader, OggVorbisLengthIsTheLastGranuleOverTheRate) {
  const std::string file = OggPage(0, 0, VorbisIdHeader(2, 44100)) + OggPage(0, 1, std::string(300, 'c')) +
                           OggPage(44100, 2, std::string(600, 'a')) +
                           // a page where no packet ends carries granule -1 and must be skipped
                           OggPage(88200, 3, std::string(100, 'a')) + OggPage(~std::uint64_t{0}, 4, "zz");
  // The last granule that counts is 88200, and 88200 / 44100 is 2 s.
  const auto format = ClipHeader::ParseOgg(file);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->channels, 2);
  EXPECT_EQ(format->frequency, 44100);
  EXPECT_EQ(format->frames, 88200);
  EXPECT_DOUBLE_EQ(format->length(), 2.0);
}

TEST(ClipHeader, OggOpusCountsFortyEightKilohertzLessThePreSkip) {
  std::string head = "OpusHead";
  head.push_back('\x01');
  head.push_back('\x01');  // mono
  PutU16(head, 312);       // pre-skip
  PutU32(head, 16000);     // the source's rate, which granules ignore
  PutU16(head, 0);
  head.push_back('\0');
  const std::string file = OggPage(0, 0, head) + OggPage(24000 + 312, 1, std::string(50, 'o'));
  // 24312 less the pre-skip of 312 leaves 24000 frames, or 0.5 s at 48000 Hz; dividing by the
  // header's 16000 would give 1.5 s.
  const auto format = ClipHeader::ParseOgg(file);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->frequency, 48000);
  EXPECT_EQ(format->frames, 24000);
  EXPECT_DOUBLE_EQ(format->length(), 0.5);
}

TEST(ClipHeader, OggWithAnUnknownCodecIsRefused) {
  EXPECT_FALSE(ClipHeader::ParseOgg(OggPage(0, 0, "\x80theora and more")).has_value());
  // Just the four-byte page marker: the parser must refuse a page header that is cut short.
  EXPECT_FALSE(ClipHeader::ParseOgg("OggS").has_value());
}

}  // namespace
