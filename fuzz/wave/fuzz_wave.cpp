// Feeds arbitrary bytes to the wave reader, our RIFF check and then the media library's decoders,
// as the sound manager loads a sound. Besides the sanitizers' checks it traps when a sound comes
// back in a shape the sound output cannot take.

#include "ReaderHarness.h"

#include "audio/WaveFile.h"

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto sound = readWaveFile(inputFile(data, size, "sound.wav"), error);
    if (!sound) {
        require(!error.empty());
        return 0;
    }
    require(sound->channels == 1 || sound->channels == 2);
    require(sound->sampleRate > 0);
    require(!sound->samples.empty() && sound->samples.size() % std::size_t(sound->channels) == 0);
    return 0;
}
