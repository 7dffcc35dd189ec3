#pragma once
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <map>
#include <set>

// The tool's command-line layer: the arguments a command is given, how they are taken apart, and
// how a command speaks (its output and its problems) and ends.

using Arguments = QList<QByteArray>;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Where a run's output and problems go: standard output and standard error for the program.
class Console {
public:
    Console(std::FILE* out, std::FILE* err) : m_out(out), m_err(err) {}

    // Writes the bytes of a name or line to the output as they are, then a newline (or `end`).
    void print(const QByteArray& line, char end = '\n');
    // "ravlo-tool: <problem>" on the error stream.
    void problem(const QByteArray& problem);
    // Says the problem; the exit status of a failure.
    int failure(const QByteArray& problem);
    // Says the problem and how the command is used; the exit status of wrong usage.
    int usage(const QByteArray& problem);
    // Writes the text to the output as it is.
    void write(const char* text);

private:
    std::FILE* m_out;
    std::FILE* m_err;
};

// A command's options (--name value, --name=value, or a flag) and its other arguments, in order.
struct CommandLine {
    std::map<QByteArray, QByteArray> options;
    std::set<QByteArray> flags;
    Arguments operands;
    QByteArray problem; // why the arguments could not be taken apart
};

struct OptionNames {
    QList<QByteArray> valued;
    QList<QByteArray> flags;
    std::map<QByteArray, QByteArray> shortFlags; // "-0" -> "null"
};

CommandLine Split(const Arguments& arguments, const OptionNames& names);

// Usage and help, for every command.
extern const char* const kUsage;
extern const char* const kHelp;
