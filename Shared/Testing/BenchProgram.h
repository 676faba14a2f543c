#pragma once
// A large robot program of the kind integrators write, generated for the benchmarks and for the tests that measure
// what they open: one module with point declarations, then routines of moves to declared, computed and inline
// targets, paint moves, brush and speed settings, comments (with Latin-1 letters), tabs and blank lines.

#include <string>
#include <vector>

namespace bench_program {

inline std::vector<std::string> Lines(int lineCount)
{
    const int declarations = lineCount / 10;
    const std::vector<std::string> body = {
        "\tMoveL p#,v500,z10,tool0;",
        "\tMoveL Offs(p#,0,0,10),v800,z0,tool0\\WObj:=wobj1;",
        "\tMoveL [[1200.5,-350.25,875],[0.707107,0,0.707107,0],[0,-1,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v100,fine,tool0;",
        "\tSetBrush 3\\X:=1200;",
        "\tPaintL p#,v300\\E1:=ev1,z5,gun1;",
        "\t! D\xfcse w\xe4rmen, then paint",
        "",
        "\tVelSet n_Override,n_MaxTCP;",
        "\tMoveJ RelTool(p#,0,0,-100\\Rz:=45),v1000,z50,tool0;",
        "\tWaitTime 0.5;",
    };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    lines.push_back("MODULE Big");
    for (int index = 1; index <= declarations; ++index)
        lines.push_back("  CONST robtarget p" + std::to_string(index) + ":=[[" + std::to_string(index % 1000) +
                        ".5,200,-300.25],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];  ! taught");
    int routine = 0;
    int point = 1;
    while (static_cast<int>(lines.size()) + 3 <= lineCount - 1) {
        lines.push_back("  PROC Path" + std::to_string(++routine) + "()");
        for (int row = 0; row < 20 && static_cast<int>(lines.size()) < lineCount - 2; ++row) {
            std::string line = body[static_cast<std::size_t>(row) % body.size()];
            if (const std::size_t mark = line.find('#'); mark != std::string::npos)
                line.replace(mark, 1, std::to_string(point++ % declarations + 1));
            lines.push_back(line);
        }
        lines.push_back("  ENDPROC");
    }
    while (static_cast<int>(lines.size()) < lineCount - 1)
        lines.push_back("");
    lines.push_back("ENDMODULE");
    return lines;
}

} // namespace bench_program
