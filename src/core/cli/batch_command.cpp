/*
 * Turns lines of JSON into calculations and writes one JSON answer for each line. RunBatch cuts
 * the input into lines, CalcWordsFromJson reads a line through LineReader into CalcWords,
 * CheckCalcWords makes a CalcRequest of them, and RunCalcRequest fills the model that
 * PrintPanelJson prints. A step that fails gives a message, which goes out as an error object with
 * the line's number, and the loop goes on. AddBatchCommand ties this to the command line, chooses
 * the input and turns the error count into the exit status.
 */
#include "core/cli/batch_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "core/cli/json_text.h"
#include "core/cli/panel_print.h"
#include "core/cli/stored_factors.h"
#include "core/cli/subcommand.h"
#include "core/datafile/cp1252.h"
#include "core/fileio/message_text.h"

namespace cs {
namespace {

// A reader for the flat objects of a batch line: string keys; values that are strings, numbers
// (kept as written), true, false, null, or arrays of strings and numbers.
class LineReader {
public:
    // Holds only a view, so the characters of the line must outlive the reader.
    explicit LineReader(std::string_view text) : text_(text) {}

    struct Value {
        enum class Kind { String, Number, True, False, Null, Array } kind;
        std::string text;               // String: the decoded text; Number: as written
        std::vector<std::string> items; // Array: each item's text
        // Turned false by the first number in the array; an empty array leaves it true.
        bool itemsAreText = true;
    };

    // Holds the first failure only: Fail does not overwrite it. Take, AtEnd and Word return false
    // without setting it.
    std::optional<std::string> error;

    void Blank() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }
    // Blanks are skipped even when c is not found, so after a false result Where() points at the
    // character that stood in its place.
    bool Take(char c) {
        Blank();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Blank();
        return at_ == text_.size();
    }
    // Counts bytes from 1, so a UTF-8 character of two bytes moves the position by two.
    std::size_t Where() const { return at_ + 1; }

    // The result is false in each case, so that a caller can write "return Fail(...)" and pass the
    // failure up.
    bool Fail(const std::string& why) {
        if (!error)
            error = why + " at character " + std::to_string(Where());
        return false;
    }

    // Appends to out, so the caller passes an empty string; after a failure out may hold the part
    // decoded so far. Blanks are skipped before the opening quote but kept after it.
    bool String(std::string& out) {
        if (!Take('"'))
            return Fail("a string expected");
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there and be refused as a control character.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash is the last character of the line; this leaves the while loop and ends
            // in "an unterminated string".
            if (at_ >= text_.size())
                break;
            const char e = text_[at_++];
            switch (e) {
            // The breaks inside the switch leave only the switch, and the loop goes on with the
            // next character.
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!Hex4(cp))
                    return Fail("a bad \\u escape");
                // Code points above U+FFFF come as two escapes, a high surrogate and then a low
                // one. Either half without its partner is refused, since it has no valid UTF-8
                // form.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (!(at_ + 1 < text_.size() && text_[at_] == '\\' && text_[at_ + 1] == 'u'))
                        return Fail("a lone surrogate");
                    at_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return Fail("a lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return Fail("a lone surrogate");
                }
                AppendUtf8(out, static_cast<char32_t>(cp));
                break;
            }
            default:
                return Fail("a bad escape");
            }
        }
        return Fail("an unterminated string");
    }

    // Checks the JSON number grammar but converts nothing: 1.50 comes out as "1.50". It stops at
    // the first character that does not belong, so for 12abc it succeeds with "12" and the caller
    // then fails to find its ',' or '}'.
    bool Number(std::string& out) {
        Blank();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        const auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            return at_ > from;
        };
        const std::size_t firstDigit = at_;
        if (!digits())
            return Fail("a value expected");
        // "007" has a run of three digits and is refused; "0" and "0.5" pass because the run
        // before the point is one digit long.
        if (text_[firstDigit] == '0' && at_ - firstDigit > 1)
            return Fail("a bad number (a leading zero)");
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits())
                return Fail("a bad number");
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            if (!digits())
                return Fail("a bad number");
        }
        out.assign(text_.substr(start, at_ - start));
        return true;
    }

    // Compares only as many characters as the word has, so "trueish" matches "true" and leaves
    // "ish" for the caller to refuse. The position moves only on a match.
    bool Word(std::string_view word) {
        Blank();
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // Chooses the kind by the first character. It expects a fresh Value, because text and items
    // are appended to and itemsAreText is not set back to true. Each false return has set error,
    // which CalcWordsFromJson relies on.
    bool ReadValue(Value& v) {
        Blank();
        if (at_ >= text_.size())
            return Fail("a value expected");
        const char c = text_[at_];
        if (c == '"') {
            v.kind = Value::Kind::String;
            return String(v.text);
        }
        if (c == '[') {
            ++at_;
            v.kind = Value::Kind::Array;
            if (Take(']'))
                return true;
            // After a comma the loop demands another item, so [1,] is refused at the bracket.
            do {
                Blank();
                std::string item;
                if (at_ < text_.size() && text_[at_] == '"') {
                    if (!String(item))
                        return false;
                } else {
                    // Tested here so that a word, an object or a nested array gets a message about
                    // the array instead of Number's general one.
                    if (at_ >= text_.size() ||
                        !(text_[at_] == '-' || (text_[at_] >= '0' && text_[at_] <= '9')))
                        return Fail("a string or a number expected in the array");
                    if (!Number(item))
                        return false;
                    v.itemsAreText = false;
                }
                v.items.push_back(std::move(item));
            } while (Take(','));
            return Take(']') || Fail("',' or ']' expected");
        }
        if (Word("true")) {
            v.kind = Value::Kind::True;
            return true;
        }
        if (Word("false")) {
            v.kind = Value::Kind::False;
            return true;
        }
        if (Word("null")) {
            v.kind = Value::Kind::Null;
            return true;
        }
        // What is left must be a number; other characters, such as a stray letter, get "a value
        // expected" from Number.
        if (c == '{')
            return Fail("no objects inside the line's object");
        v.kind = Value::Kind::Number;
        return Number(v.text);
    }

private:
    // Shifts four hex digits into cp, which must start at zero: "0041" gives 0x41. The length is
    // tested first, so the loop cannot run past the end of the line.
    bool Hex4(std::uint32_t& cp) {
        if (at_ + 4 > text_.size())
            return false;
        for (int k = 0; k < 4; ++k) {
            const char h = text_[at_++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= static_cast<std::uint32_t>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

using Kind = LineReader::Value::Kind;

// The names carry their article because they end the sentence "must be ..., not ...".
std::string KindName(Kind k) {
    switch (k) {
    case Kind::String:
        return "a string";
    case Kind::Number:
        return "a number";
    case Kind::True:
    case Kind::False:
        return "true or false";
    case Kind::Null:
        return "null";
    default:
        return "an array";
    }
}

void WriteError(std::ostream& out, std::string_view message, std::size_t line) {
    out << "{\"error\": " << JsonQuoted(message) << ", \"line\": " << line << "}\n";
}

} // namespace

// Reads the line's syntax and the kind of each value. The first problem ends the reading, and the
// words gathered up to then are dropped.
std::variant<CalcWords, UsageError> CalcWordsFromJson(std::string_view line) {
    LineReader r(line);
    CalcWords w;
    bool haveCalculator = false;
    std::vector<std::string> seen;
    if (!r.Take('{'))
        return UsageError{"a JSON object expected"};
    // An empty object is good syntax and fails only at the end, for want of a calculator.
    if (!r.Take('}')) {
        do {
            std::string key;
            // Made anew for each key, since ReadValue appends to what it is given.
            LineReader::Value v{};
            if (!r.String(key))
                return UsageError{*r.error};
            // Take sets no error, so the message is built here; String and ReadValue bring their
            // own.
            if (!r.Take(':'))
                return UsageError{"':' expected at character " + std::to_string(r.Where())};
            if (!r.ReadValue(v))
                return UsageError{*r.error};
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                return UsageError{"key " + Quoted(key) + " given twice"};
            seen.push_back(key);
            const auto wrong = [&](const std::string& want) {
                return UsageError{"\"" + key + "\" must be " + want + ", not " + KindName(v.kind)};
            };
            const bool text = v.kind == Kind::String || v.kind == Kind::Number;
            const bool flag = v.kind == Kind::True || v.kind == Kind::False;
            if (key == "calculator") {
                if (!text)
                    return wrong("a name or a number");
                w.calculator = v.text;
                haveCalculator = true;
            } else if (key == "inputs") {
                if (v.kind != Kind::Array)
                    return wrong("an array of texts");
                // Numbers are welcome here too and keep their spelling: [450, "5500"] gives the
                // texts "450" and "5500".
                w.inputs = std::move(v.items);
            } else if (key == "metric" || key == "no-calibration" || key == "json") {
                if (!flag)
                    return wrong("true or false");
                if (key == "metric")
                    w.metric = v.kind == Kind::True;
                else if (key == "no-calibration")
                    w.noCalibration = v.kind == Kind::True;
                // "json": every answer is JSON.
            } else if (key == "option" || key == "save") {
                if (v.kind != Kind::String)
                    return wrong("a string");
                (key == "option" ? w.option : w.saveFile) = v.text;
            } else if (key == "deck-clearance") {
                if (!text)
                    return wrong("a text");
                w.deckClearance = v.text;
            } else if (key == "factors") {
                if (v.kind == Kind::String) {
                    w.factors = v.text;
                } else if (v.kind == Kind::Array && v.items.size() == 4 && !v.itemsAreText) {
                    // Joined into the form the string variant has: [9800, 10000, 10000, 10000]
                    // becomes "9800,10000,10000,10000".
                    w.factors = v.items[0] + "," + v.items[1] + "," + v.items[2] + "," + v.items[3];
                } else {
                    return wrong("\"ET,MPH,ET8,MPH8\" or an array of four numbers");
                }
            } else {
                return UsageError{
                    "unknown key " + Quoted(key) +
                    " (calculator, inputs, metric, option, deck-clearance, factors, no-calibration, save)"};
            }
        } while (r.Take(','));
        if (!r.Take('}'))
            return UsageError{"',' or '}' expected at character " + std::to_string(r.Where())};
    }
    // One object to a line: a second one on the same line is an error.
    if (!r.AtEnd())
        return UsageError{"text after the object at character " + std::to_string(r.Where())};
    if (!haveCalculator)
        return UsageError{"no \"calculator\""};
    return w;
}

// Returns the number of lines that gave an error. One model serves all lines: RunCalcRequest fills
// it and PrintPanelJson reads it before the next line starts.
std::size_t RunBatch(std::istream& in, std::ostream& out, const Factors& stored) {
    std::size_t errors = 0;
    std::string line;
    // Reading from the buffer leaves the state flags of in untouched, so they do not tell whether
    // the end was reached.
    std::streambuf* buffer = in.rdbuf();
    WindowModel model;
    // Blank and failed lines count as well, so the number in an error object is the line's place
    // in the input.
    for (std::size_t number = 1;; ++number) {
        // A line is read up to kMaxBatchLine characters; the rest of a longer one is skipped.
        line.clear();
        // ended means a newline was seen. Without it the input ran out, perhaps after a last line
        // that has no newline.
        bool tooLong = false, ended = false;
        // c is an int so that the byte 0xFF stays distinct from the end of the input.
        for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
            if (c == '\n') {
                ended = true;
                break;
            }
            if (line.size() < kMaxBatchLine)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
        // For "a\n" the second pass reads nothing and stops here, with no answer for a line that
        // is not there. A blank line in the middle has ended set, goes on and is answered with "a
        // JSON object expected".
        if (!ended && line.empty() && !tooLong)
            break; // the end of the input
        // Takes off the carriage return of a CRLF line end; it has already counted towards the
        // length limit.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fail = [&](std::string_view message) {
            WriteError(out, message, number);
            ++errors;
        };
        if (tooLong) {
            fail("the line is longer than " + std::to_string(kMaxBatchLine) + " characters");
            continue;
        }
        auto words = CalcWordsFromJson(line);
        if (const auto* e = std::get_if<UsageError>(&words)) {
            fail(e->message);
            continue;
        }
        auto checked = CheckCalcWords(std::get<CalcWords>(words));
        if (const auto* e = std::get_if<UsageError>(&checked)) {
            fail(e->message);
            continue;
        }
        const CalcRequest& request = std::get<CalcRequest>(checked);
        // The panel is printed only when the message is empty, so a failed line gives its error
        // object and no result.
        if (const std::string e = RunCalcRequest(request, FactorsFor(request, stored), model); !e.empty()) {
            fail(e);
            continue;
        }
        PrintPanelJson(model, out);
        // A last line without a newline has been answered. The failing paths skip this test; their
        // next pass meets the end again and stops at the empty-line test above.
        if (!ended)
            break;
    }
    return errors;
}

Subcommand AddBatchCommand(CLI::App& program) {
    struct Options {
        std::string file;
    };
    // CLI11 writes into file during parsing, after this function has returned. The returned
    // callback shares ownership and so keeps the options alive.
    auto o = std::make_shared<Options>();
    CLI::App* batch = program.add_subcommand("batch", "Many calculations, one JSON line each");
    batch->footer(
        "Many calculations: each line of FILE (or of the standard input, for - or no FILE) is a JSON\n"
        "object with the keys of calc's options, for example\n"
        "  {\"calculator\": \"horsepower\", \"inputs\": [\"450\", \"5500\"], \"metric\": false}\n"
        "with \"option\", \"deck-clearance\", \"factors\", \"no-calibration\" and \"save\" as for\n"
        "`cranksmith calc`. Each line gives one line out, in order: the object `calc --json` prints,\n"
        "or {\"error\": \"...\", \"line\": N} for a line that cannot be run; the rest goes on.\n"
        "Exit status 1 when any line gave an error.");
    batch->add_option("FILE", o->file, "The lines to run; - or none for the standard input")->type_name("");
    // CLI11 collects leftover words instead of ending the parse with an error of its own.
    batch->allow_extras();

    return {batch, [o](CommandContext& ctx) {
                std::vector<std::string> files;
                if (!o->file.empty())
                    files.push_back(o->file);
                // Words after "--" count as files too, so "batch a -- b" has two and is refused
                // with b named.
                files.insert(files.end(), ctx.afterDashes.begin(), ctx.afterDashes.end());
                if (files.size() > 1)
                    return ReportUsage(ctx, "batch", "unexpected argument " + Quoted(files[1]));
                // Read once before the first line, so the whole batch works with the same stored
                // factors.
                const Factors stored = StoredFactors(ctx.settingsFile);
                std::size_t errors;
                if (files.empty() || files.front() == "-") {
                    errors = RunBatch(ctx.in, ctx.out, stored);
                } else {
                    // Binary mode passes the bytes on unchanged; RunBatch deals with CRLF itself.
                    std::ifstream file(files.front(), std::ios::binary);
                    if (!file)
                        return ReportFailure(ctx, "batch",
                                             "Cannot open " + EscapeControls(files.front()) + ": " +
                                                 ErrnoText(errno));
                    errors = RunBatch(file, ctx.out, stored);
                }
                ctx.out.flush();
                return errors == 0 ? kExitDone : kExitFailed;
            }};
}

} // namespace cs
