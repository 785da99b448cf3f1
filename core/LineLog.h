#pragma once

#include <string>
#include <string_view>
#include <vector>

// A log kept as lines of at most kMaxLineLength characters; longer text is cut to fit, as a line
// buffer of the original size would have held it. Written out once, at shutdown, each entry followed
// by a line feed.
class LineLog {
public:
    static constexpr std::size_t kMaxLineLength = 259;

    void append(std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }

    // Replaces the file with one line per entry, then empties the log. A file that cannot be opened is
    // skipped silently (the log is still emptied): there is nowhere left to report it.
    void writeTo(const std::string& path);
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
