/*
 * Runs a command script from standard input against the program server. The message folder is
 * taken from the command line or from the program's own location, the server side is opened with
 * it, and the shell then reads commands until it returns. The exit code is 0 for success, 1 when
 * opening or the run fails, and 2 for too many arguments.
 */
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/tools/TerminalCommands.h"
#include "SyntaxChecker/tools/TerminalShell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr const char* USAGE =
    "usage: Vq7Terminal [message-folder] < commands\n"
    "Runs the program server's test commands read from standard input, one a line:\n"
    "  command name=value name=\"value with blanks\" ...\n"
    "Empty lines and lines starting with # are passed over; a line over 4096 characters is refused.\n"
    "A line \":name\" is a label that ifstatus and ifnotstatus jump to (names up to 200 characters; at most 1000\n"
    "jumps a run).\n"
    "Arguments not given take their defaults; a name of a code (PGM_OBJDEST_MOD) or its number may be given.\n"
    "Truth values: TRUE, T, 1 (true), anything else false. The message folder (default: the program's own folder)\n"
    "holds pgmbtn.eng and rlb.eng; task logs go to its Temp folder. pgm_task_execute gives up after 10000 tries.\n"
    "Commands and their arguments:\n";

void print_usage(std::FILE* stream)
{
    // The fixed text ends with a heading, and the command table supplies the list below it, so new
    // commands show up without a change here.
    std::fputs(USAGE, stream);
    for (const vq7::terminal::TerminalCommand& command : vq7::terminal::commands()) {
        std::fprintf(stream, "  %s", command.name);
        for (const std::string& argument : command.arguments)
            std::fprintf(stream, " %s", argument.c_str());
        std::fputc('\n', stream);
    }
}

std::string own_folder()
{
    char path[4096] = {};
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    // "/opt/tools/Vq7Terminal" gives "/opt/tools".
    return slash == std::string::npos ? "." : folder.substr(0, slash);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
        print_usage(argc > 2 ? stderr : stdout);
        return argc > 2 ? 2 : 0;
    }
    const std::string folder = argc == 2 ? argv[1] : own_folder();
    // The compiler writes its work files and logs there.
    mkdir((folder + "/Temp").c_str(), 0755);
    // Must succeed before the shell runs; a negative result ends the program without a matching
    // close.
    const int opened = vq7::pgmtt_terminal_open(folder.c_str());
    if (opened < 0) {
        std::fprintf(stderr, "Vq7Terminal: the message files of %s cannot be opened (%d)\n", folder.c_str(), opened);
        return 1;
    }
    vq7::terminal::TerminalShell shell;
    const int status = shell.run(std::cin);
    vq7::pgmtt_terminal_close();
    std::fflush(stdout);
    return status < 0 ? 1 : 0;
}
