#pragma once

#include <ostream>
#include <string>

// An error stops the game or its level from loading; a warning is something the engine passes over
// or does without, which the author most likely did not mean.
enum class Severity { Error, Warning };

// Collects what a check finds and prints each finding as "file:line: error|warning: message" (or
// file:record, or just file when a finding belongs to the whole file), the form editors and CI jump to.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}

    // `where` is "file", "file:line" or "file:record N".
    void error(const std::string& where, const std::string& message);
    void warning(const std::string& where, const std::string& message);
    void add(Severity severity, const std::string& where, const std::string& message);

    // 0 clean, 1 warnings only, 2 at least one error.
    int exitStatus() const;

private:
    std::ostream& out_;
    int errors_ = 0;
    int warnings_ = 0;
};
