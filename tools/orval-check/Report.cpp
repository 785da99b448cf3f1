/*
 * Prints each finding as soon as it is reported and counts errors and warnings separately for the
 * exit status.
 */
#include "tools/orval-check/Report.h"

void Report::error(const std::string& where, const std::string& message) {
    out_ << where << ": error: " << message << '\n';
    ++errors_;
}

void Report::warning(const std::string& where, const std::string& message) {
    out_ << where << ": warning: " << message << '\n';
    ++warnings_;
}

void Report::add(Severity severity, const std::string& where, const std::string& message) {
    if (severity == Severity::Error) error(where, message);
    else warning(where, message);
}

int Report::exitStatus() const {
    // Errors outrank warnings: 3 warnings and 1 error give 2.
    if (errors_ > 0) return 2;
    return warnings_ > 0 ? 1 : 0;
}
