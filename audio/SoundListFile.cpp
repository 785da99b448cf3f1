/*
 * Scans a sound list token by token and hands each name that follows a SOUND# marker to the
 * loader.
 */
#include "audio/SoundListFile.h"

#include <string>

#include "core/TokenReader.h"

void readSoundNames(TokenReader& reader, const std::function<void(std::string_view)>& load,
                    const std::function<void(std::string_view)>& passedOver) {
    for (std::string token; reader.next(token);) {
        // The atEnd check guards the read, so a trailing SOUND# falls to the else branch.
        if (token == "SOUND#" && !reader.atEnd()) {
            load(reader.readName().view());
        } else if (passedOver) {
            passedOver(token);
        }
    }
}
