#pragma once
#include <stdexcept>
#include <string>

namespace tv {

// A data file that is missing, ends early, or holds a value of the wrong type.
// Carries where it happened so the player (or a quest author) can find it.
class DataError : public std::runtime_error {
public:
    DataError(std::string file, int line, int position, std::string problem)
        : std::runtime_error(Describe(file, line, position, problem)),
          file_(std::move(file)), line_(line), position_(position), problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }          // 1-based; 0 when the file could not be opened
    int position() const { return position_; }  // 1-based ordinal of the value in the file; 0 when none
    const std::string& problem() const { return problem_; }

private:
    static std::string Describe(const std::string& file, int line, int position, const std::string& problem) {
        std::string text = file;
        if (line > 0) text += ", line " + std::to_string(line);
        if (position > 0) text += ", value " + std::to_string(position);
        return text + ": " + problem;
    }

    std::string file_;
    int line_;
    int position_;
    std::string problem_;
};

}  // namespace tv
