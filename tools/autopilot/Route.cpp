/*
 * Reads route files into RouteSteps. After a # comment is cut off, each non-blank line is a
 * command word and its arguments, checked against a table of argument counts, with numbers parsed
 * strictly. Every problem throws a DataError naming the file and line. ReadRoute reads the file
 * first, capped at 1 MiB, and then parses it.
 */
#include "Route.h"

#include <charconv>
#include <map>
#include <sstream>

#include "common/DataError.h"
#include "common/RegularFile.h"

namespace tv::autopilot {

namespace {

constexpr std::size_t kMaxRouteBytes = 1 << 20;

// The whole word must parse, so "12abc" is rejected. The range test also rejects "inf" and NaN,
// since comparisons with NaN are false.
float Number(const std::string& word, const std::string& name, int line) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || at != end || !(value > -1e6f && value < 1e6f))
        throw DataError(name, line, 0, "\"" + word + "\" is not a number");
    return value;
}

// The line after its first `count` words, without the blanks around it (a text may hold
// spaces of its own).
std::string LineAfterWords(const std::string& line, int count) {
    std::istringstream in(line);
    std::string word;
    for (int i = 0; i < count; ++i) in >> word;
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return rest.substr(first, rest.find_last_not_of(" \t\r") + 1 - first);
}

}  // namespace

std::vector<RouteStep> ParseRoute(const std::string& text, const std::string& name) {
    using K = RouteStep::Kind;
    // The command, its kind, and how many arguments it takes (at least, at most).
    struct Shape {
        K kind;
        std::size_t least, most;
    };
    // type and pick allow up to 64 words because their text may hold spaces.
    static const std::map<std::string, Shape> shapes{
        {"click", {K::Click, 2, 2}}, {"type", {K::Type, 1, 64}},      {"key", {K::Key, 1, 1}},
        {"node", {K::WaitNode, 1, 1}}, {"screen", {K::WaitScreen, 1, 1}}, {"turns", {K::WaitTurns, 1, 1}},
        {"go", {K::Go, 2, 3}},        {"face", {K::Face, 2, 2}},       {"use", {K::Use, 0, 0}},
        {"fight", {K::Fight, 1, 2}},  {"play", {K::Play, 0, 0}},      {"pick", {K::Pick, 3, 64}},
    };
    std::vector<RouteStep> steps;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A # anywhere starts a comment, so route text cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string command;
        // Blank lines are skipped, but the counter still advances, so error lines match the file.
        if (!(words >> command)) continue;
        auto shape = shapes.find(command);
        if (shape == shapes.end()) throw DataError(name, line, 0, "unknown step \"" + command + "\"");
        RouteStep step;
        step.kind = shape->second.kind;
        step.line = line;
        for (std::string w; words >> w;) step.words.push_back(w);
        if (step.words.size() < shape->second.least || step.words.size() > shape->second.most)
            throw DataError(name, line, 0, "\"" + command + "\" takes " + std::to_string(shape->second.least) +
                                               (shape->second.most > shape->second.least ? " or more" : "") +
                                               " arguments");
        const auto& w = step.words;
        switch (step.kind) {
            case K::Type: step.text = LineAfterWords(raw, 1); break;
            // The count is truncated to an integer: "turns 2.9" waits as 2.
            case K::WaitTurns: step.count = static_cast<int>(Number(w[0], name, line)); break;
            case K::Go:
            case K::Face:
                step.x = Number(w[0], name, line);
                step.z = Number(w[1], name, line);
                // A go step with no third word arrives within 6 units.
                step.radius = w.size() > 2 ? Number(w[2], name, line) : 6.0f;
                break;
            case K::Fight:
                step.radius = Number(w[0], name, line);
                if (w.size() > 1 && w[1] != "cast") throw DataError(name, line, 0, "\"fight\" takes a radius and \"cast\"");
                // The second word can only be "cast" here, so its presence sets the flag.
                step.cast = w.size() > 1;
                break;
            // words still holds the screen and list names separately, and step reads them as
            // words[0] and words[1].
            case K::Pick: step.text = LineAfterWords(raw, 3); break;  // after the list's name
            default: break;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<RouteStep> ReadRoute(const std::string& path) {
    std::string text;
    if (std::string problem = ReadRegularFile(path, kMaxRouteBytes, text); !problem.empty())
        throw DataError(path, 0, 0, problem);
    return ParseRoute(text, path);
}

}  // namespace tv::autopilot
