#pragma once

#include <optional>
#include <string>

// A compressed X file ("tzip" or "bzip") as the text or binary file it packs: the same header with the
// plain format named, then the inflated body. Nothing when the file is not compressed or its blocks do
// not inflate.
std::optional<std::string> inflateXFile(const std::string& bytes);
