#include "audio/SoundListFile.h"

#include <string>

#include "core/TokenReader.h"

void readSoundNames(TokenReader& reader, const std::function<void(std::string_view)>& load) {
    for (std::string token; reader.next(token);) {
        if (token != "SOUND#" || reader.atEnd()) continue;
        load(reader.readName().view());
    }
}
