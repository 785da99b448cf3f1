#pragma once

#include <set>
#include <string>

#include "DescriptionFile.h"

// Every errors.log message written as a literal in the engine's sources under `sourceRoot`: the first
// text handed to a log, fail or start/release step call, and the "found" messages of key tables.
std::set<std::string> engineMessages(const std::string& sourceRoot);

// Reports, on standard error, each double-quoted text of a hand-written page that begins with the
// first two words of an engine message but is no message itself: a message the page still names
// after the engine changed it. True when there is none.
bool quotedMessagesExist(const std::string& pagePath, const std::set<std::string>& messages);

// The errors.log page: the described messages by group, then those found in the sources without a
// description. Empty, after a message on standard error, when a description names no message.
std::string messageReferencePage(const DescriptionFile& descriptions, const std::set<std::string>& messages);
