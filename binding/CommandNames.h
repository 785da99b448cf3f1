#pragma once

class NameTable;

// Engine commands are numbered 1..kCommandCount; 0 stands for a name that is not a command.
constexpr int kCommandCount = 169;

// The name of command `number`, or "" outside 1..kCommandCount.
const char* commandName(int number);

// Enters every command name with its number into the command dictionary.
void fillCommandTable(NameTable& dictionary);
