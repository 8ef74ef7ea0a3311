// Placeholder sounds: spoken voice lines, short tones for effects, a small looping tune.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Manifest.h"

namespace assetgen {

/// Which outside tools the sound jobs may use; found once on PATH.
struct SoundTools {
    bool sox = false;  // writes OGG (and MP3 when soxMp3)
    bool soxMp3 = false;
    bool espeak = false;     // espeak-ng speaks the voice lines when Festival cannot
    bool festival = false;   // Festival's text2wave with the HTS voice speaks them
    std::string voiceCache;  // a folder of spoken lines kept by what was said; empty: none

    /// Looks the tools up; `allowed` false pretends none is installed (the silent fallback).
    static SoundTools detect(bool allowed, const std::string& scratchDir);
};

/// The words a voice line says, from its file name: "PH1_check my tempreture.ogg" says
/// "check my temperature".
std::string spokenText(std::string_view fileName);

/// How one voice line is spoken: whether it is the child patient's (pitched up a little) and
/// the most seconds its cue leaves it (a longer line is spoken faster, then cut).
struct VoiceCue {
    bool child = false;
    double seconds = 0;
};
VoiceCue voiceCue(std::string_view fileName);

/// Mono 22.05 kHz samples in -1..1 for an effect or the music track, distinct per name.
std::vector<float> synthesize(const Entry& entry);

/// A 16-bit PCM WAV file of the samples.
std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples, int rate);

/// A short silent MP3 made of empty MPEG-1 Layer III frames.
std::vector<std::uint8_t> silentMp3();

/// A short silent OGG Vorbis file.
std::vector<std::uint8_t> silentOgg();

struct SoundResult {
    std::string error;    // empty on success
    bool silent = false;  // the silent stand-in was written instead of a real sound
};

/// Writes the sound of `entry` to `path`, using `scratch` (a file path prefix) for temporary
/// files.
SoundResult writeSound(const Entry& entry, const SoundTools& tools, const std::string& path,
                       const std::string& scratch);

}  // namespace assetgen
