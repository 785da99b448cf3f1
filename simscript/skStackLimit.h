#pragma once

// The lowest native stack address from which the calling thread may still
// start a script method call: below it, what is left is kept for the native
// code a call runs (one method's deepest expression, host commands, sanitizers).
const char* skLowestCallAddress(const char* here);
