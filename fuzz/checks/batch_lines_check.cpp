/*
 * Runs arbitrary bytes through the batch command in memory and checks the shape of what comes out,
 * not the calculated figures. The input lines are counted, the output is split into answers, and
 * the two counts must agree before any answer is matched to its line number. Each answer is then
 * classed by its opening text, and the errors found this way must equal the count RunBatch
 * returned.
 */
#include <sstream>
#include <string>
#include <vector>

#include "check_util.h"
#include "cli/batch_command.h"
#include "fuzz_checks.h"

namespace cs::fuzz {

std::string CheckBatchLines(std::string_view data) {
    // A line may ask for a data file to be written; the fuzzer must not write files.
    if (data.find("save") != std::string_view::npos)
        return {};
    const std::string input(data);
    std::istringstream in(input);
    std::ostringstream out;
    const std::size_t errors = RunBatch(in, out, kUncalibrated);

    // One line out for each line in (a last line without its line end counts).
    std::size_t lines = 0;
    // Empty lines count too: "a\nb" is 2 lines, "a\n" is 1, "\n\n" is 2 and an empty input is 0.
    for (std::size_t at = 0; at < input.size(); ++lines) {
        const std::size_t end = input.find('\n', at);
        at = end == std::string::npos ? input.size() : end + 1;
    }
    std::vector<std::string> answers;
    const std::string printed = out.str();
    for (std::size_t at = 0; at < printed.size();) {
        const std::size_t end = printed.find('\n', at);
        if (end == std::string::npos)
            return "the last answer has no line end: " + Quote(printed.substr(at));
        answers.push_back(printed.substr(at, end - at));
        at = end + 1;
    }
    if (answers.size() != lines)
        return std::to_string(lines) + " lines in, " + std::to_string(answers.size()) + " out, for " +
               Quote(data);
    std::size_t errorLines = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string& a = answers[i];
        if (a.rfind("{\"error\": ", 0) == 0) {
            ++errorLines;
            // Answer i belongs to line i + 1, so the third answer, if an error, must end with ',
            // "line": 3}'. The size test comes first because the subtraction below would wrap
            // around for a shorter answer.
            const std::string tail = ", \"line\": " + std::to_string(i + 1) + "}";
            if (a.size() < tail.size() || a.compare(a.size() - tail.size(), tail.size(), tail) != 0)
                return "error answer " + std::to_string(i + 1) + " does not end with its line: " + Quote(a);
        } else if (a.rfind("{\"calculator\": ", 0) != 0 || a.back() != '}') {
            return "answer " + std::to_string(i + 1) + " is neither a result nor an error: " + Quote(a);
        }
        // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 text
        // would count as control characters.
        for (char c : a)
            if (static_cast<unsigned char>(c) < 0x20)
                return "a control character in answer " + std::to_string(i + 1) + ": " + Quote(a);
    }
    if (errorLines != errors)
        return std::to_string(errors) + " errors counted, " + std::to_string(errorLines) + " printed";
    return {};
}

} // namespace cs::fuzz
