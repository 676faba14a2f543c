#!/usr/bin/env python3
"""Writes a painting program of about TARGETS target points as integrators write them: modules of taught
points and routines of some forty movements, each routine approaching, switching brushes, painting rows with
path events, turning round an edge on an arc and retracting.

usage: paint_program.py TARGETS OUTPUT
"""

import sys

ROUTINES_PER_MODULE = 50
ORIENT = "[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]"
TAIL = "tGun\\WObj:=wPart;"


class Module:
    def __init__(self, number):
        self.number = number
        self.points = []
        self.routines = []

    def point(self, x, y, z):
        name = "p%d_%d" % (self.number, len(self.points) + 1)
        self.points.append("  CONST robtarget %s:=[[%.1f,%.1f,%.1f],%s];" % (name, x, y, z, ORIENT))
        return name

    def lines(self):
        yield "MODULE Part%d" % self.number
        yield "  ! Panel %d: base coat in rows (T\xfcr au\xdfen)" % self.number
        yield "  PERS tooldata tGun:=[TRUE,[[0,0,250],[1,0,0,0]],[3.5,[0,0,80],[1,0,0,0],0,0,0]];"
        yield "  PERS wobjdata wPart:=[FALSE,TRUE,\"\",[[%d,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];" % (self.number * 10)
        yield "  PERS eventdata evOn:=[1,-20,2];"
        yield "  PERS eventdata evOff:=[0,30,2];"
        yield from self.points
        yield ""
        for routine in self.routines:
            yield from routine
            yield ""
        yield "ENDMODULE"


def routine(module, number, targets):
    """A routine of about `targets` points; returns its lines and the points it used."""
    lines = ["  PROC Paint%d_%d()" % (module.number, number)]
    height = 1400.0
    used = 0
    lines.append("    MoveJ %s,v1000,z50,%s" % (module.point(950, -600, height), TAIL))
    used += 1
    row = 0
    while used + 6 <= targets:
        brush = row % 5 + 1
        z = height - 150 * row
        lines.append("    ! row %d" % (row + 1))
        lines.append("    SetBrush %d\\X:=%d;" % (brush, 1000 + 100 * row))
        lines.append("    MoveL %s,v600,z10,%s" % (module.point(1000, -350, z), TAIL))
        lines.append("    PaintL %s,v500\\E1:=evOn\\E2:=evOff,z10,%s" % (module.point(1500, -350, z), TAIL))
        lines.append("    PaintL %s,v500\\E1:=[1,-20,%d]\\E2:=[0,30,%d],z10,%s"
                     % (module.point(2000, -350, z), brush, brush, TAIL))
        lines.append("    MoveC %s,%s,v400,z10,%s"
                     % (module.point(2120, -350, z - 75), module.point(2000, -350, z - 150), TAIL))
        lines.append("    WaitTime 0.1;")
        used += 5
        row += 1
    while used < targets:
        lines.append("    MoveL %s,v800,z50,%s" % (module.point(950, -600, 650 - used), TAIL))
        used += 1
    lines.append("  ENDPROC")
    return lines


def program(targets):
    per_routine = 40
    modules = []
    made = 0
    while made < targets:
        module = Module(len(modules) + 1)
        for number in range(1, ROUTINES_PER_MODULE + 1):
            if made >= targets:
                break
            count = min(per_routine, targets - made)
            module.routines.append(routine(module, number, count))
            made += count
        modules.append(module)
    for module in modules:
        yield from module.lines()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "w", encoding="latin-1", newline="\r\n") as out:
        for line in program(int(sys.argv[1])):
            out.write(line + "\n")


if __name__ == "__main__":
    main()
