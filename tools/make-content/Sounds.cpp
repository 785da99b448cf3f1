#include "Sounds.h"

#include "LatticeHash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

namespace content {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr std::uint32_t clickSeed = 0x436c6963u;
constexpr std::uint32_t windSeed = 0x57696e64u;
constexpr std::uint32_t shotSeed = 0x53686f74u;
constexpr std::uint32_t impactSeed = 0x496d7061u;
constexpr std::uint32_t stepSeed = 0x53746570u;

std::int16_t toSample(double unit)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(unit, -1.0, 1.0) * 32767.0));
}

// -1..1 from the tool's one source of randomness.
double noise(std::uint32_t seed, int index, int channel)
{
    return 2.0 * latticeValue(seed, index, channel) - 1.0;
}

// A partial of the wind: whole cycles over the loop, so every partial, and their sum, ends where it
// began.
struct Partial {
    int cycles;
    double amplitude;
    double phase;
};

constexpr int windSeconds = 4;
constexpr int windPartials = 240;
constexpr int lowestCycles = 60 * windSeconds;   // 60 Hz
constexpr int highestCycles = 700 * windSeconds; // 700 Hz

std::vector<Partial> windPartialsOf()
{
    std::vector<Partial> partials;
    for (int i = 0; i < windPartials; ++i) {
        const double position = latticeValue(windSeed, i, 0);
        const int cycles = lowestCycles + static_cast<int>(position * (highestCycles - lowestCycles));
        // Falling with frequency, as wind through open ground does.
        const double amplitude = 1.0 / std::sqrt(static_cast<double>(cycles));
        partials.push_back({cycles, amplitude, twoPi * latticeValue(windSeed, i, 1)});
    }
    return partials;
}

// Two slow swells per loop with a third riding on them: the gusts.
double gust(double loopPosition)
{
    return 0.55 + 0.3 * std::sin(twoPi * 2.0 * loopPosition) + 0.15 * std::sin(twoPi * 3.0 * loopPosition + 1.0);
}

// The menu theme's chords, one every two seconds: frequencies of a soft minor progression.
constexpr int themeSeconds = 8;
constexpr std::array<std::array<double, 3>, 4> themeChords{{
    {220.00, 261.63, 329.63}, // A minor
    {174.61, 220.00, 261.63}, // F major
    {196.00, 246.94, 293.66}, // G major
    {164.81, 207.65, 246.94}, // E major
}};

// Each chord swells in and fades out within its two seconds, so the chords overlap nowhere.
double chordEnvelope(double timeInChord)
{
    const double attack = std::min(1.0, timeInChord / 0.5);
    const double release = std::min(1.0, (2.0 - timeInChord) / 0.8);
    return std::max(0.0, std::min(attack, release));
}

// A note with a little of its octave and fifth above, slightly detuned for warmth.
double padNote(double frequency, double t)
{
    return std::sin(twoPi * frequency * t) + 0.3 * std::sin(twoPi * frequency * 2.003 * t) +
           0.15 * std::sin(twoPi * frequency * 3.01 * t);
}

// Noise whose brightness falls with `smoothing` (0: white; near 1: a dull rumble): a one-pole low pass.
std::vector<double> filteredNoise(std::uint32_t seed, int count, double smoothing)
{
    std::vector<double> out(static_cast<std::size_t>(count));
    double state = 0.0;
    for (int i = 0; i < count; ++i) {
        state = smoothing * state + (1.0 - smoothing) * noise(seed, i, 0);
        out[static_cast<std::size_t>(i)] = state;
    }
    return out;
}

// A shot: a crack of bright noise that dies in `crackSeconds`, a boom of dull noise and a falling
// low tone under it.
struct ShotShape {
    int milliseconds;
    double crackSeconds;
    double boomSeconds;
    double boomHz;
    double loudness;
};

// `milliseconds` of effect, each sample made by `unitAt`(sample index, time in seconds) in -1..1.
int sampleCount(int milliseconds)
{
    return soundRate * milliseconds / 1000;
}

template <class UnitAt>
std::vector<std::int16_t> renderEffect(int milliseconds, UnitAt unitAt)
{
    const int count = sampleCount(milliseconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = toSample(unitAt(static_cast<std::size_t>(i), static_cast<double>(i) / soundRate));
    return samples;
}

std::vector<std::int16_t> makeShot(const ShotShape& shape)
{
    const std::vector<double> crack = filteredNoise(shotSeed, sampleCount(shape.milliseconds), 0.2);
    const std::vector<double> boom = filteredNoise(shotSeed ^ 0xFFu, sampleCount(shape.milliseconds), 0.93);
    return renderEffect(shape.milliseconds, [&](std::size_t at, double t) {
        const double tone = std::sin(twoPi * shape.boomHz * t * (1.0 - 0.8 * t)) * std::exp(-t / shape.boomSeconds);
        const double sum = crack[at] * std::exp(-t / shape.crackSeconds) +
                           4.0 * boom[at] * std::exp(-t / shape.boomSeconds) + 0.5 * tone;
        return shape.loudness * sum;
    });
}

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::vector<std::int16_t> makeClick()
{
    const int count = soundRate * 40 / 1000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double tone = std::sin(twoPi * 1800.0 * t) * std::exp(-t / 0.008);
        const double snap = noise(clickSeed, i, 0) * std::exp(-t / 0.002);
        samples[static_cast<std::size_t>(i)] = toSample(0.6 * tone + 0.3 * snap);
    }
    return samples;
}

std::vector<std::int16_t> makeGunshot()
{
    return makeShot({350, 0.012, 0.08, 70.0, 0.9});
}

std::vector<std::int16_t> makeGuardShot()
{
    return makeShot({250, 0.006, 0.05, 110.0, 0.6});
}

std::vector<std::int16_t> makeImpact()
{
    const std::vector<double> grit = filteredNoise(impactSeed, sampleCount(150), 0.5);
    return renderEffect(150, [&](std::size_t at, double t) {
        const double knock = std::sin(twoPi * 180.0 * t) * std::exp(-t / 0.025);
        return 0.6 * knock + 0.5 * grit[at] * std::exp(-t / 0.015);
    });
}

std::vector<std::int16_t> makeFootstep()
{
    const std::vector<double> crunch = filteredNoise(stepSeed, sampleCount(120), 0.8);
    return renderEffect(120, [&](std::size_t at, double t) {
        // A soft attack: the heel, then the sole rolling down.
        const double envelope = std::min(1.0, t / 0.008) * std::exp(-t / 0.035);
        return 1.6 * crunch[at] * envelope;
    });
}

std::vector<std::int16_t> makeGuardAlert()
{
    double phase = 0.0;
    return renderEffect(600, [&phase](std::size_t, double t) {
        // Two notes, the second a fourth above, each swooping up into its pitch.
        const bool second = t >= 0.25;
        const double start = second ? 0.25 : 0.0;
        const double pitch = (second ? 1175.0 : 880.0) * (0.9 + 0.1 * std::min(1.0, (t - start) / 0.05));
        phase += twoPi * pitch / soundRate;
        const double length = second ? 0.35 : 0.22;
        const double within = t - start;
        const double envelope =
            within > length ? 0.0 : std::min(1.0, within / 0.02) * std::min(1.0, (length - within) / 0.05);
        return 0.5 * envelope * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    });
}

std::vector<std::int16_t> makeWindLoop()
{
    const int count = soundRate * windSeconds;
    const std::vector<Partial> partials = windPartialsOf();
    double total = 0.0;
    for (const Partial& partial : partials)
        total += partial.amplitude;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double loopPosition = static_cast<double>(i) / count;
        double sum = 0.0;
        for (const Partial& partial : partials)
            sum += partial.amplitude * std::sin(twoPi * partial.cycles * loopPosition + partial.phase);
        // Random phases keep the sum near the square root of the partial count; scaled to speak softly.
        samples[static_cast<std::size_t>(i)] = toSample(3.0 * sum / total * gust(loopPosition) * 0.6);
    }
    return samples;
}

std::vector<std::int16_t> makeMenuTheme()
{
    const int count = musicRate * themeSeconds;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / musicRate;
        const int chord = std::min(static_cast<int>(t / 2.0), static_cast<int>(themeChords.size()) - 1);
        const double envelope = chordEnvelope(t - 2.0 * chord);
        double sum = 0.0;
        for (const double frequency : themeChords[static_cast<std::size_t>(chord)])
            sum += padNote(frequency, t);
        samples[static_cast<std::size_t>(i)] = toSample(0.12 * envelope * sum);
    }
    return samples;
}

std::span<const SoundFile> soundFiles()
{
    static constexpr std::array files{
        SoundFile{"sounds", "click.wav", soundRate, makeClick},
        SoundFile{"sounds", "wind.wav", soundRate, makeWindLoop},
        SoundFile{"sounds", "gunshot.wav", soundRate, makeGunshot},
        SoundFile{"sounds", "guard_shot.wav", soundRate, makeGuardShot},
        SoundFile{"sounds", "impact.wav", soundRate, makeImpact},
        SoundFile{"sounds", "footstep.wav", soundRate, makeFootstep},
        SoundFile{"sounds", "guard_alert.wav", soundRate, makeGuardAlert},
        SoundFile{"stream", "menu_theme.wav", musicRate, makeMenuTheme},
    };
    return files;
}

bool writeWave(const std::vector<std::int16_t>& samples, int rate, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);           // format chunk size
    putLittleEndian(out, 1, 2);            // PCM
    putLittleEndian(out, 1, 2);            // mono
    putLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(rate) * 2, 4); // bytes per second
    putLittleEndian(out, 2, 2);            // bytes per frame
    putLittleEndian(out, 16, 2);           // bits per sample
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return static_cast<bool>(out);
}

bool writeSounds(const std::filesystem::path& gameDir, std::ostream& errors)
{
    for (const SoundFile& file : soundFiles()) {
        const std::filesystem::path folder = gameDir / file.folder;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            errors << "make-content: cannot create " << folder.string() << ": " << error.message() << '\n';
            return false;
        }
        const std::filesystem::path path = folder / file.name;
        if (!writeWave(file.make(), file.rate, path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace content
