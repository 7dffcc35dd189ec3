#pragma once
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

// The tool's command-line layer: the arguments a command is given, how its options are taken
// apart, and how a run speaks (its output, its problems, its progress) and ends.

using Arguments = QList<QByteArray>;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct CommandHelp;


// Where a run's output and problems go: standard output and standard error for the program.
// Every write to the output is checked; finish() says the first failure.
class Console {
public:
    Console(std::FILE* out, std::FILE* err);

    // Writes a name or line to the output as it is, then a newline (or `end`).
    void print(const QByteArray& line, char end = '\n');
    // The same for what a command reports of its work, which --quiet leaves out.
    void report(const QByteArray& line);
    // Writes bytes to the output as they are.
    void write(const QByteArray& bytes);
    // "ravlo-tool: <problem>" on the error stream.
    void problem(const QByteArray& problem);
    // Says the problem; the exit status of a failure.
    int failure(const QByteArray& problem);
    // Says the problem and how `help`'s command is used; the exit status of wrong usage.
    int usage(const QByteArray& problem, const CommandHelp& help, const QByteArray& command = {});
    // The command's usage and help on the output; the exit status of success.
    int help(const CommandHelp& help);
    // "312/5000" on the error stream when it is a terminal (and not quiet); the next line said
    // on either stream replaces it.
    void progress(size_t done, size_t total);

    void setQuiet(bool quiet) { m_quiet = quiet; }

    // Flushes and closes the output: `status`, or a failure when a write to the output failed
    // ("write error: <reason>" on the error stream).
    int finish(int status);

private:
    void clearProgress();
    void put(const char* data, size_t size);

    std::FILE* m_out;
    std::FILE* m_err;
    bool m_errIsTerminal;
    bool m_quiet = false;
    bool m_progressShown = false;
    int m_writeError = 0; // errno of the first failed write to the output
};

// An option a command takes: its long name, its one-letter name (0 for none), whether it takes
// a value.
struct OptionRow {
    const char* name;
    char letter;
    bool takesValue;
};

// Everything said of a command, in one place: its usage lines, what its help says after them, the
// options it takes (none for a command without options), and the operands of the program's
// short usage ("IN OUT", ...), one form a line. The program's help, its short usage, the bash
// completion and the manual page's synopsis follow these (a test holds them together).
struct CommandHelp {
    const char* usage;
    const char* description;
    std::span<const OptionRow> options;
    const char* shortOperands;
};

// A command's arguments taken apart as GNU tools do: long and short forms, "--name=value" or
// "--name value", "--" ending the options, options before or after the operands. Every command
// takes -h/--help.
struct ParsedArguments {
    std::map<QByteArray, QByteArray> values; // by long name
    std::set<QByteArray> flags;              // by long name, "help" among them
    Arguments operands;
    QByteArray problem; // why the arguments could not be taken apart
};
ParsedArguments ParseArguments(const Arguments& arguments, std::span<const OptionRow> options);

// The value an option's word names among `choices` ({"bmp", TypeFilter::Bmp}, ...); none for any
// other word.
template <typename Value>
std::optional<Value> ChoiceNamed(const QByteArray& word, std::initializer_list<std::pair<const char*, Value>> choices)
{
    for (const auto& [name, value] : choices)
        if (word == name)
            return value;
    return std::nullopt;
}

// An option argument without its "=value" ("--type=png" -> "--type").
QByteArray OptionName(const QByteArray& argument);
