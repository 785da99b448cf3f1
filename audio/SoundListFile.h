#pragma once

#include <functional>
#include <string_view>

class TokenReader;

// Walks an opened sound list: each "SOUND#" followed by a name hands that name (at most 31
// characters) to `load`, in file order; other tokens, and a "SOUND#" with nothing after it, are
// passed over, each handed to `passedOver` when one is given.
void readSoundNames(TokenReader& reader, const std::function<void(std::string_view)>& load,
                    const std::function<void(std::string_view)>& passedOver = {});
