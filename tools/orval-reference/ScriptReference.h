#pragma once

#include <string>

#include "DescriptionFile.h"

// The script reference page: every engine command and field, named and numbered as the engine's own
// tables hold them, with the words of the two description files. Empty, after a message on standard
// error for each, when a command or field has no description or a description names none.
std::string scriptReferencePage(const DescriptionFile& commands, const DescriptionFile& fields);
