#pragma once
// The search for error lines in the program text, where a change appended to a sequence is written above an
// error handler. Only a range is searched: the first "ERROR" of the whole text may stand in another routine, in a
// comment or in a signal name such as doErrorReset, and a change written there lands outside its routine.

namespace kvcolourchange {

class CLomarParser;
class CLomar_Routine;

// 1 when a line from firstLine to lastLine (both included, clamped to the text) contains "ERROR" in any letter
// case; else 0.
int CountLinesWithError(CLomarParser& lines, int firstLine, int lastLine);
// The first such line, -1 when none.
int FindFirstLineWithError(CLomarParser& lines, int firstLine, int lastLine);
// The first such line of the routine below its last instruction and above its end line, -1 when none.
int FindErrorLineInTail(CLomarParser& lines, const CLomar_Routine& routine);

} // namespace kvcolourchange
