// Feeds arbitrary bytes to the sound-list reader as "sounds.orv", entering the names in a sound
// table as start-up does. Besides the sanitizers' checks it traps when a name handed on is longer
// than a name buffer holds, or an entered name cannot be found again.

#include "ReaderHarness.h"

#include "audio/SoundListFile.h"
#include "core/NameTable.h"
#include "core/TokenReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TokenReader reader;
    require(reader.open(inputFile(data, size, "sounds.orv")));
    NameTable sounds(-1);
    int count = 0;
    readSoundNames(reader, [&](std::string_view name) {
        require(name.size() <= 31);
        if (sounds.insert(name, count))
            require(sounds.lookup(name) == count);
        ++count;
    });
    return 0;
}
