// Writes a rendered sound through libsndfile: Ogg Vorbis for ".ogg", MPEG layer III for ".mp3".
#pragma once

#include <filesystem>

#include "dsp.hpp"

namespace pzq::sound {

// Throws std::runtime_error naming the file when libsndfile refuses it.
void writeSound(const std::filesystem::path& path, const Sound& sound);

}  // namespace pzq::sound
