// Checks the committed sound and picture files under assets/: each decodes, has the shape the
// game expects of it, and is clean (audible, unclipped, loops without a click).
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The build must define ASSETS_DIR as a string; the table paths below are joined to it.
const std::filesystem::path kAssets = ASSETS_DIR;

// Loop sends a file through the LoopFile seam test as well as the SoundFile tests; OneShot gets
// the SoundFile tests alone.
enum class Kind { OneShot, Loop };

// path is relative to kAssets and written with forward slashes, because the folder test compares
// it as text with the files on disk. Both length bounds are inclusive: ringingTone.ogg may last
// from 4 to 6 seconds.
struct SoundCase {
  const char* path;
  int channels;
  double minSeconds, maxSeconds;
  Kind kind;
};

// Every sound the game plays. Positional sounds are mono; music and ambience may be stereo.
// The typing blips sound 20 times a second, so they must be short; the radio stations wrap
// at a live position and must be long and seamless.
const SoundCase kSounds[] = {
    {"Audio/ambientDrone.ogg", 2, 30, 90, Kind::Loop},
    {"Audio/ambientHorror.ogg", 2, 20, 90, Kind::Loop},
    {"Audio/fridgeHum.ogg", 1, 2, 10, Kind::Loop},
    {"Audio/horrorSnare.ogg", 1, 1, 5, Kind::OneShot},
    {"Audio/shockSting.ogg", 2, 1, 5, Kind::OneShot},
    {"Audio/evilLaugh.ogg", 1, 1.5, 6, Kind::OneShot},
    {"Audio/intruderHum.ogg", 1, 5, 20, Kind::Loop},
    {"Audio/text.ogg", 1, 0.02, 0.1, Kind::OneShot},
    {"Audio/text_heavy.ogg", 1, 0.02, 0.1, Kind::OneShot},
    {"Audio/text_light.ogg", 1, 0.02, 0.1, Kind::OneShot},
    {"Audio/dogbark1.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/dogbark2.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/dogbark3.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/DaisyBell.mp3", 1, 40, 120, Kind::OneShot},
    {"Audio/radio_1.mp3", 1, 60, 180, Kind::Loop},
    {"Audio/radio_2.mp3", 1, 60, 180, Kind::Loop},
    {"Audio/radio_3.mp3", 1, 60, 180, Kind::Loop},
    {"Audio/radio_tune.ogg", 1, 1, 4, Kind::OneShot},
    {"Audio/door_open.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/door_close.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/door_BoothOpen.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/door_BoothClose.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/door_Burst.ogg", 1, 0.5, 3, Kind::OneShot},
    {"Audio/shopBell.ogg", 1, 1, 4, Kind::OneShot},
    {"Audio/phone_putdown.ogg", 1, 0.2, 2, Kind::OneShot},
    {"Audio/phoneRing.ogg", 1, 2, 6, Kind::Loop},
    {"Audio/dialTone.ogg", 1, 1, 5, Kind::Loop},
    {"Audio/ringingTone.ogg", 1, 4, 6, Kind::Loop},
    {"Audio/torchClick.ogg", 1, 0.05, 0.5, Kind::OneShot},
    {"Audio/lightSwitch.ogg", 1, 0.05, 0.5, Kind::OneShot},
    {"Audio/paperPickup.ogg", 1, 0.3, 2, Kind::OneShot},
    {"Audio/coinPickup.ogg", 1, 0.3, 2, Kind::OneShot},
    {"Audio/cookieCrack.ogg", 1, 0.2, 2, Kind::OneShot},
    {"Audio/Steps/playerStep_SolidL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_SolidR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_DefaultL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_DefaultR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_GrassL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_GrassR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_RoadL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_RoadR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_GravelL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_GravelR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_WoodL.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Steps/playerStep_WoodR.ogg", 1, 0.15, 0.8, Kind::OneShot},
    {"Audio/Car/car_Start.ogg", 1, 1, 4, Kind::OneShot},
    {"Audio/Car/car_DoorOpen.ogg", 1, 0.3, 2, Kind::OneShot},
    {"Audio/Car/car_DoorClose.ogg", 1, 0.3, 2, Kind::OneShot},
    {"Audio/Car/car_ImpactLight1.ogg", 1, 0.2, 2, Kind::OneShot},
    {"Audio/Car/car_ImpactLight2.ogg", 1, 0.2, 2, Kind::OneShot},
    {"Audio/Car/car_ImpactMed1.ogg", 1, 0.4, 3, Kind::OneShot},
    {"Audio/Car/car_ImpactMed2.ogg", 1, 0.4, 3, Kind::OneShot},
    {"Audio/Car/car_ImpactHvy1.ogg", 1, 0.8, 4, Kind::OneShot},
    {"Audio/Car/car_ImpactHvy2.ogg", 1, 0.8, 4, Kind::OneShot},
    {"Audio/Car/car_EngineHum.ogg", 1, 0.5, 5, Kind::Loop},
    {"Audio/Car/car_EngineRPM.ogg", 1, 0.5, 5, Kind::Loop},
    {"Audio/Car/car_Reverse.ogg", 1, 0.5, 3, Kind::Loop},
    {"Audio/Car/car_TyreSqueal.ogg", 1, 0.5, 5, Kind::Loop},
    {"Audio/Car/car_LightClick.ogg", 1, 0.05, 0.5, Kind::OneShot},
    {"Audio/Car/car_WindscreenSplat.ogg", 1, 0.3, 2, Kind::OneShot},
};

// The size must match exactly, in pixels. channels is compared with the count stored in the file,
// so saving a PNG without its alpha channel fails the test.
struct PictureCase {
  const char* path;
  int width, height;
  int channels;  // as stored: 4 for PNGs with transparency, 3 for JPEGs
};

// HoldExactlyTheListedFiles compares these rows with the disk, so adding, renaming or removing a
// picture under Imports means changing its row too.
const PictureCase kPictures[] = {
    {"Imports/Textures/asphalt.png", 128, 128, 4},
    {"Imports/Textures/pavement.png", 128, 128, 4},
    {"Imports/Textures/kerb.png", 128, 128, 4},
    {"Imports/Textures/grass.png", 128, 128, 4},
    {"Imports/Textures/gravel.png", 128, 128, 4},
    {"Imports/Textures/brick.png", 128, 128, 4},
    {"Imports/Textures/plaster.png", 128, 128, 4},
    {"Imports/Textures/wallpaper.png", 128, 128, 4},
    {"Imports/Textures/woodFloor.png", 128, 128, 4},
    {"Imports/Textures/kitchenTiles.png", 128, 128, 4},
    {"Imports/Textures/carpet.png", 128, 128, 4},
    {"Imports/Textures/roofTiles.png", 128, 128, 4},
    {"Imports/Textures/concrete.png", 128, 128, 4},
    {"Imports/Textures/paintedMetal.png", 128, 128, 4},
    {"Imports/Textures/blood.png", 128, 128, 4},
    {"Imports/Textures/KillerFaceCalm.jpg", 256, 256, 3},
    {"Imports/Textures/KillerFaceManic.jpg", 256, 256, 3},
    {"Imports/Textures/Icons/bed.png", 128, 128, 4},
    {"Imports/Textures/Icons/food.png", 128, 128, 4},
    {"Imports/Textures/Icons/knife.png", 128, 128, 4},
    {"Imports/Textures/Icons/handcuffs.png", 128, 128, 4},
    {"Imports/Textures/Icons/placeholder.png", 128, 128, 4},
    {"Imports/Textures/reticleIdle.png", 32, 32, 4},
    {"Imports/Textures/reticleSelect.png", 32, 32, 4},
    {"Imports/Textures/textAdvanceIcon.png", 32, 32, 4},
    {"Imports/Textures/startupLogo.png", 640, 360, 4},
    {"Imports/Textures/takeawayMenu.jpg", 512, 724, 3},
    {"Imports/Textures/newspaper.jpg", 512, 724, 3},
};

// GoogleTest finds PrintTo by argument-dependent lookup and shows the path instead of the struct's
// raw bytes. Both overloads must stay in the namespace of their structs.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.path; }
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.path; }

// The default values stand for a file that could not be opened: no channels, no samples, and so no
// frames.
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
  // A frame holds one sample for each channel: 88200 samples in stereo are 44100 frames. The test
  // for zero channels avoids a division by zero.
  std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads the whole file into memory with libsndfile. A failed open is reported by an empty result,
// not an error, so each test asserts the frame count before it uses the samples.
Decoded decode(const std::filesystem::path& path) {
  Decoded d;
  // libsndfile wants the format field zero when it opens a file for reading; the braces clear it.
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return d;
  d.channels = info.channels;
  d.rate = info.samplerate;
  d.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_float(f, d.samples.data(), info.frames);
  sf_close(f);
  // Fewer frames may arrive than the header announced. Cutting the buffer to what was read keeps
  // the zeros left at its end from counting as silence in the level and seam checks.
  d.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  return d;
}

// Frame 3, channel 1 of a stereo sound is index 3 * 2 + 1 = 7. Neither argument is range-checked.
float sampleAt(const Decoded& d, std::size_t frame, int channel) {
  return d.samples[frame * static_cast<std::size_t>(d.channels) + static_cast<std::size_t>(channel)];
}

// Root mean square of one channel over count frames starting at from: samples 0.3 and -0.3 give
// 0.3. count must be above zero and the range must end within the sound.
double rms(const Decoded& d, std::size_t from, std::size_t count, int channel) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(sampleAt(d, i, channel)) * sampleAt(d, i, channel);
  return std::sqrt(sum / static_cast<double>(count));
}

// RMS of the step between neighbouring samples: the level of the bright part of the sound,
// which a listener hears change at once, while slow waves barely count.
double rmsOfSteps(const Decoded& d, std::size_t from, std::size_t count, int channel) {
  double sum = 0;
  // Starts one frame late because each step looks back at the frame before. A window of 441 frames
  // therefore has 440 steps, hence the count - 1 below; count must be at least 2.
  for (std::size_t i = from + 1; i < from + count; ++i) {
    const double step = sampleAt(d, i, channel) - sampleAt(d, i - 1, channel);
    sum += step * step;
  }
  return std::sqrt(sum / static_cast<double>(count - 1));
}

// The step between neighbouring samples that only one in a thousand exceeds.
double typicalLargeStep(const Decoded& d, int channel) {
  // Needs a sound of at least two frames; with no steps there would be no element to return.
  std::vector<double> steps;
  for (std::size_t i = 1; i < d.frames(); ++i)
    steps.push_back(std::fabs(sampleAt(d, i, channel) - sampleAt(d, i - 1, channel)));
  // With 10000 steps this is index 9990, leaving nine larger ones above it. A few sharp peaks thus
  // cannot raise the result, as they would a plain maximum.
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
  // Puts just the wanted element in its sorted place, which is cheaper than sorting a step for
  // every sample of a long sound.
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

// GoogleTest does not accept slashes or dots in parameter names: "Audio/text.ogg" becomes
// "Audio_text_ogg". Names must also be unique within a suite, so two paths may not differ in
// punctuation alone.
std::string caseName(std::string path) {
  for (char& c : path)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return path;
}

class SoundFile : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, DecodesWithTheExpectedShape) {
  const SoundCase& c = GetParam();
  const Decoded d = decode(kAssets / c.path);
  // Ends the test here for an empty result, whose rate of 0 would otherwise be the divisor below.
  ASSERT_GT(d.frames(), 0u) << c.path << " does not decode";
  EXPECT_EQ(d.channels, c.channels);
  EXPECT_TRUE(d.rate == 44100 || d.rate == 48000) << d.rate;
  const double seconds = static_cast<double>(d.frames()) / d.rate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
}

TEST_P(SoundFile, IsAudibleAndDoesNotClip) {
  const SoundCase& c = GetParam();
  const Decoded d = decode(kAssets / c.path);
  ASSERT_GT(d.frames(), 0u);
  float peak = 0;
  // The peak is taken over all channels together, and by absolute value, so a negative swing
  // counts as much as a positive one.
  for (float v : d.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.1f) << "nearly silent";
  EXPECT_LT(peak, 0.999f) << "reaches full scale";
  // Measured per channel, because a stereo file with one dead channel would still pass the peak
  // test through the other.
  for (int ch = 0; ch < d.channels; ++ch) EXPECT_GT(rms(d, 0, d.frames(), ch), 0.005) << "channel " << ch;
}

// A loop restarts from its first sample right after its last: across that seam the signal must
// neither jump nor change level.
class LoopFile : public testing::TestWithParam<SoundCase> {};

TEST_P(LoopFile, LoopsWithoutAClick) {
  const SoundCase& c = GetParam();
  const Decoded d = decode(kAssets / c.path);
  // Leaves room for the two windows below: even at 48000 Hz they take 480 frames each, 960
  // together, so head and tail do not overlap.
  ASSERT_GT(d.frames(), 1000u);
  const std::size_t window = static_cast<std::size_t>(d.rate / 100);  // 10 ms
  for (int ch = 0; ch < d.channels; ++ch) {
    const double jump = std::fabs(sampleAt(d, 0, ch) - sampleAt(d, d.frames() - 1, ch));
    // The limit grows with the sound's own steps, since a bright sound hides a larger jump. A
    // typical large step of 0.02 allows 0.085; the added 0.005 keeps very smooth sounds from
    // failing over a tiny difference.
    EXPECT_LE(jump, 4 * typicalLargeStep(d, ch) + 0.005) << "channel " << ch;
    const double head = rmsOfSteps(d, 0, window, ch), tail = rmsOfSteps(d, d.frames() - window, window, ch);
    // When both ends are this quiet the ratio is not tested: 0.001 against 0.0025 would fail it,
    // though both are close to silence.
    if (std::max(head, tail) > 0.003) {
      // The quieter end must reach at least half the level of the louder: 0.04 against 0.02
      // passes, 0.04 against 0.019 fails.
      EXPECT_LE(std::fabs(head - tail), 0.5 * std::max(head, tail))
          << "channel " << ch << " head " << head << " tail " << tail;
    }
  }
}

// Picks the looping rows out of kSounds, so marking a row Kind::Loop is enough to have its seam
// tested.
std::vector<SoundCase> loops() {
  std::vector<SoundCase> out;
  for (const SoundCase& c : kSounds)
    if (c.kind == Kind::Loop) out.push_back(c);
  return out;
}

std::string soundName(const testing::TestParamInfo<SoundCase>& i) { return caseName(i.param.path); }

INSTANTIATE_TEST_SUITE_P(Assets, SoundFile, testing::ValuesIn(kSounds), soundName);
// ValuesIn copies the cases, so the temporary vector from loops() need not outlive this line. The
// prefix "Assets" can be shared because the suites differ.
INSTANTIATE_TEST_SUITE_P(Assets, LoopFile, testing::ValuesIn(loops()), soundName);

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, LoadsAtItsSize) {
  const PictureCase& c = GetParam();
  int w = 0, h = 0, n = 0;
  // The last argument, 0, asks stb_image for no channel conversion; n receives the count stored in
  // the file.
  unsigned char* data = stbi_load((kAssets / c.path).c_str(), &w, &h, &n, 0);
  ASSERT_NE(data, nullptr) << c.path << ": " << stbi_failure_reason();
  // Only the size and channel count are checked, so the pixels can go before the comparisons.
  stbi_image_free(data);
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, c.height);
  EXPECT_EQ(n, c.channels);
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& i) { return caseName(i.param.path); });

// The game's files below `dir`; development folders ("dev/", the sandbox's own) are left out.
std::set<std::string> filesUnder(const std::filesystem::path& dir) {
  // A sorted set makes the comparison with the tables independent of the order in which the
  // directory is walked.
  std::set<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kAssets / dir)) {
    // Gives the same form as the tables, such as "Audio/Car/car_Start.ogg", whatever separator the
    // platform uses.
    const std::string rel = std::filesystem::relative(e.path(), kAssets).generic_string();
    if (e.is_regular_file() && rel.find("/dev/") == std::string::npos) out.insert(rel);
  }
  return out;
}

// Expects paths relative to kAssets, as filesUnder returns them; file_size throws if one no longer
// exists.
std::uintmax_t bytesUnder(const std::set<std::string>& files) {
  std::uintmax_t total = 0;
  for (const std::string& f : files) total += std::filesystem::file_size(kAssets / f);
  return total;
}

// The tables above are the whole list: a file on disk that is not in them would go unchecked.
TEST(AssetFolders, HoldExactlyTheListedFiles) {
  std::set<std::string> sounds, pictures;
  for (const SoundCase& c : kSounds) sounds.insert(c.path);
  for (const PictureCase& c : kPictures) pictures.insert(c.path);
  // Equality catches both directions: a file without a row and a row without its file. A row
  // listed twice goes unnoticed, as the set keeps one copy.
  EXPECT_EQ(filesUnder("Audio"), sounds);
  EXPECT_EQ(filesUnder("Imports"), pictures);
}

TEST(AssetFolders, StayWithinTheirSizeBudget) {
  // 40u << 20 is 41943040 bytes, or 40 MiB; the pictures get 10 MiB. Files in "dev" folders do not
  // count, since filesUnder drops them.
  EXPECT_LT(bytesUnder(filesUnder("Audio")), 40u << 20);
  EXPECT_LT(bytesUnder(filesUnder("Imports")), 10u << 20);
}

// The sound warm-up picks a file's folder from its name: "Step" means Audio/Steps/, then "car"
// means Audio/Car/, anything else Audio/.
TEST(AssetFolders, SoundNamesPointToTheirFolder) {
  for (const SoundCase& c : kSounds) {
    const std::filesystem::path p(c.path);
    const std::string name = p.filename().string(), folder = p.parent_path().generic_string();
    // The order matters and so does case: "Step" is tried first, then "car" anywhere in the name.
    // A new sound called "scare.ogg" would be expected in Audio/Car, because its name contains
    // "car".
    const std::string expected = name.find("Step") != std::string::npos  ? "Audio/Steps"
                                 : name.find("car") != std::string::npos ? "Audio/Car"
                                                                         : "Audio";
    EXPECT_EQ(folder, expected) << name;
  }
}

}  // namespace
