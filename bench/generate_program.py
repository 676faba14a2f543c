#!/usr/bin/env python3
"""Writes a painting robot program of the kind integrators keep on a controller, for the benchmarks.

The program has a module of the paint system's declarations (brush and event records, the gun, the paint
instructions as routines), then modules of taught targets and routines: approach moves, paint strokes with
events that switch the gun, brush changes, offsets, loops and tests of counters, comments with Latin-1
letters and blank lines. Names and values vary with the module and the routine; the program checks cleanly.

    generate_program.py LINES MODULES OUTPUT    (lines and modules at least 1; CR LF line ends)
"""

import sys

HEADER = ["%%%", "  VERSION:1", "  LANGUAGE:ENGLISH", "%%%", ""]

PAINT_SYSTEM = [
    "MODULE PaintSys(SYSMODULE)",
    "  ! Paint system: brushes, events and the gun",
    "  RECORD eventdata",
    "    num onoff;",
    "    num dist;",
    "    num brush;",
    "  ENDRECORD",
    "  PERS tooldata gun1:=[TRUE,[[0,0,250],[1,0,0,0]],[5,[0,0,120],[1,0,0,0],0,0,0]];",
    "  PERS num nBrush:=0;",
    "  VAR num n_Override:=100;",
    "  VAR num n_MaxTCP:=1500;",
    "  PROC SetBrush(num brush\\num X\\num Y\\num Z)",
    "    nBrush:=brush;",
    "  ENDPROC",
    "  PROC PaintL(robtarget ToPoint,speeddata Speed,zonedata Zone,PERS tooldata Tool"
    "\\eventdata E1\\eventdata E2)",
    "    MoveL ToPoint,Speed,Zone,Tool;",
    "  ENDPROC",
    "ENDMODULE",
]


def targets(module, count):
    return [
        "  CONST robtarget p{0}_{1}:=[[{2}.5,{3},-{4}.25],[0.707107,0,0.707107,0],[0,-1,0,0],"
        "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];".format(module, n, (module * 37 + n * 11) % 2000,
                                                            (n * 53) % 900 - 450, (n * 7) % 400)
        for n in range(count)
    ]


def routine(module, number, target_count):
    def p(k):
        return "p{0}_{1}".format(module, (number * 5 + k) % target_count)

    return [
        "  PROC Side{0}_{1}()".format(module, number),
        "    ! D\xfcse w\xe4rmen, then coat side {0}".format(number),
        "    VAR num i;",
        "    MoveJ RelTool({0},0,0,-100\\Rz:=45),v1000,z50,gun1;".format(p(0)),
        "    SetBrush {0}\\X:={1};".format(number % 9 + 1, 1000 + number % 500),
        "    MoveL Offs({0},0,0,10),v800,z0,gun1\\WObj:=wobj0;".format(p(1)),
        "    PaintL {0},v300,z5,gun1\\E1:=[1,{1},{2}];".format(p(2), 20 + number % 80, number % 9 + 1),
        "    PaintL {0},v300,z5,gun1;".format(p(3)),
        "    SetBrush {0}\\Y:=-{1}.5\\Z:=10;".format((number + 4) % 9 + 1, number % 300),
        "    PaintL {0},v300,z5,gun1\\E1:=[0,-40,0]\\E2:=[1,15,{1}];".format(p(4), (number + 4) % 9 + 1),
        "",
        "    FOR i FROM 1 TO 3 DO",
        "      MoveL Offs({0},0,i*25,0),v500,z10,gun1;".format(p(0)),
        "    ENDFOR",
        "    IF nBrush>5 THEN",
        "      VelSet n_Override,n_MaxTCP;",
        "    ELSE",
        "      WaitTime 0.5;",
        "    ENDIF",
        "    MoveL [[1200.5,-350.25,875],[0.707107,0,0.707107,0],[0,-1,0,0],"
        "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v100,fine,gun1;",
        "  ENDPROC",
    ]


def module_lines(module, line_count):
    target_count = max(5, line_count // 8)
    lines = ["MODULE Paint{0}".format(module), "  ! Taught on the line, module {0}".format(module)]
    lines += targets(module, target_count)
    lines.append("")
    number = 0
    while True:
        block = routine(module, number, target_count)
        if len(lines) + len(block) + 1 > line_count:
            break
        lines += block
        number += 1
    while len(lines) < line_count - 1:
        lines.append("  ! end of module {0}".format(module))
    lines.append("ENDMODULE")
    return lines


def program(line_count, module_count):
    lines = HEADER + PAINT_SYSTEM
    left = max(0, line_count - len(lines))
    for module in range(module_count):
        share = left // (module_count - module)
        lines += module_lines(module, share)
        left -= share
    return lines


def main(arguments):
    if len(arguments) != 4 or not arguments[1].isdigit() or not arguments[2].isdigit() or int(arguments[2]) < 1:
        sys.stderr.write(__doc__)
        return 2
    with open(arguments[3], "wb") as out:
        for line in program(int(arguments[1]), int(arguments[2])):
            out.write(line.encode("latin-1") + b"\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
