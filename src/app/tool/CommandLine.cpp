/*
 * Takes a command's arguments apart with getopt_long and carries what a run says to its two
 * streams. ParseArguments gives back flags, values and operands, or stops at the first problem,
 * whose text a command can hand to Console::usage. Output goes through put, which remembers the
 * first failed write, while text for the error stream goes out unchecked. A progress count may
 * stand unfinished on the error stream, so print and problem clear it first. finish must come
 * last: it closes the output and turns a remembered write error into the exit status.
 */
#include "app/tool/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <getopt.h>
#include <unistd.h>
#include <vector>

Console::Console(std::FILE* out, std::FILE* err)
    : m_out(out), m_err(err), m_errIsTerminal(::isatty(::fileno(err)) == 1)
{
}

void Console::put(const char* data, size_t size)
{
    // Zero in m_writeError means that nothing has failed, so a failure that leaves errno at 0 is
    // recorded as EIO. Later failures do not replace the first.
    if (std::fwrite(data, 1, size, m_out) != size && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
}

void Console::print(const QByteArray& line, char end)
{
    clearProgress();
    put(line.constData(), size_t(line.size()));
    put(&end, 1);
}

void Console::report(const QByteArray& line)
{
    if (!m_quiet)
        print(line);
}

void Console::write(const QByteArray& bytes)
{
    put(bytes.constData(), size_t(bytes.size()));
}

void Console::problem(const QByteArray& problem)
{
    clearProgress();
    const QByteArray line = "ravlo-tool: " + problem + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), m_err);
}

int Console::failure(const QByteArray& problem)
{
    // The parameter hides the method of the same name, hence this->.
    this->problem(problem);
    return kExitFailure;
}

int Console::usage(const QByteArray& problem, const CommandHelp& help, const QByteArray& command)
{
    this->problem(problem);
    std::fputs(help.usage, m_err);
    const QByteArray helpCommand = command.isEmpty() ? QByteArray("ravlo-tool --help") : "ravlo-tool " + command + " --help";
    std::fprintf(m_err, "Try '%s' for more information.\n", helpCommand.constData());
    return kExitUsage;
}

int Console::help(const CommandHelp& help)
{
    write(QByteArray(help.usage) + '\n' + help.description);
    return kExitSuccess;
}

void Console::progress(size_t done, size_t total)
{
    if (!m_errIsTerminal || m_quiet)
        return;
    // No newline follows, so the next count starts with \r and writes over this one.
    std::fprintf(m_err, "\r%zu/%zu", done, total);
    m_progressShown = true;
}

void Console::clearProgress()
{
    if (!m_progressShown)
        return;
    std::fputs("\r\033[K", m_err); // back to the line's start, the line cleared
    m_progressShown = false;
}

int Console::finish(int status)
{
    clearProgress();
    // stdio buffers the output, so a full disk may show only at this flush or at the close below;
    // both are checked.
    if (std::fflush(m_out) != 0 && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
    if (std::fclose(m_out) != 0 && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
    // A write error outranks the given status: even kExitUsage becomes kExitFailure.
    if (m_writeError == 0)
        return status;
    problem(QByteArray("write error: ") + std::strerror(m_writeError));
    return kExitFailure;
}

namespace {

// The problem getopt_long reported ('?' or ':'). A long option's problem names the argument it
// was in (optopt is 0 for an unknown one, its value for a known one); a letter's names the letter.
QByteArray OptionProblem(int returned, const char* argument)
{
    // Letters are single bytes and long options are numbered from 256, so a value between the two
    // bounds can only be a letter.
    if (::optopt != 0 && ::optopt < 256) {
        const QByteArray letter = QByteArray("-") + char(::optopt);
        return returned == ':' ? "option '" + letter + "' needs a value" : "unknown option '" + letter + "'";
    }
    const QByteArray name = OptionName(argument);
    if (returned == ':')
        return "option '" + name + "' needs a value";
    // A known long option reported with '?' was given a value it does not take, as in "--quiet=1".
    if (::optopt != 0)
        return "option '" + name + "' takes no value";
    return "unknown option '" + name + "'";
}

} // namespace

ParsedArguments ParseArguments(const Arguments& arguments, std::span<const OptionRow> given)
{
    std::vector<OptionRow> options(given.begin(), given.end());
    options.push_back({"help", 'h', false});
    // "-": every operand is returned in its place, so options may follow operands whatever
    // POSIXLY_CORRECT says; ":": a missing value is told apart from an unknown option.
    QByteArray letters = "-:";
    std::vector<option> longOptions;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].letter)
            letters += QByteArray(1, options[i].letter) + (options[i].takesValue ? ":" : "");
        // The number leads back to the row as got - 256: after two given rows, help is row 2 and
        // returns 258.
        longOptions.push_back({options[i].name, options[i].takesValue ? required_argument : no_argument, nullptr,
                               int(256 + i)});
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    Arguments storage = arguments; // getopt_long reorders argv; the bytes stay where they are
    std::vector<char*> argv{const_cast<char*>("ravlo-tool")};
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    // argv ends with a null pointer as main's does; argc below leaves it out.
    argv.push_back(nullptr);

    ParsedArguments parsed;
    ::optind = 0; // starts getopt afresh
    ::opterr = 0;
    const int argc = int(argv.size() - 1);
    for (int got; (got = ::getopt_long(argc, argv.data(), letters.constData(), longOptions.data(), nullptr)) != -1;) {
        // With the leading "-" in letters, getopt_long returns an operand as code 1 with its text
        // in optarg.
        if (got == 1) {
            parsed.operands.append(QByteArray(::optarg));
            continue;
        }
        if (got == '?' || got == ':') {
            // optind has already moved past the long option at fault, so the argument before it is
            // the one to name.
            parsed.problem = OptionProblem(got, argv[::optind - 1]);
            return parsed;
        }
        const auto row = got >= 256 ? options.begin() + (got - 256)
                                  : std::find_if(options.begin(), options.end(),
                                                 [&](const OptionRow& o) { return o.letter == got; });
        // Both spellings of an option are stored under its long name; when a value is given twice,
        // the last one stays.
        if (row->takesValue)
            parsed.values[row->name] = QByteArray(::optarg);
        else
            parsed.flags.insert(row->name);
    }
    for (int i = ::optind; i < argc; ++i) // after "--"
        parsed.operands.append(QByteArray(argv[i]));
    return parsed;
}

QByteArray OptionName(const QByteArray& argument)
{
    const qsizetype equals = argument.indexOf('=');
    return equals < 0 ? argument : argument.left(equals);
}
