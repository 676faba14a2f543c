#!/usr/bin/env python3
"""Fails when the suite's own code compares or converts a name outside the written-down rule of its kind.

The rules and their homes, which alone may do these things:
- program words and names (keywords, identifiers, instruction and data names) compare by ASCII case only:
  Shared/ProgramText/AsciiText.h;
- names the system compares (files, paths, registry keys, command-line switches): Platform/Files/NameCase.h;
- Windows-1252 text: Platform/Text/CodePage.h (BSTR::fromAnsi and toAnsi in Platform/Com/Bstr.h);
- a path crosses into a component and back as com::fromPath and com::toPath: Platform/Com/BstrPath.h.
Refused everywhere else:
- strcasecmp and its kin, std::toupper, std::tolower and theirs: they fold by the locale the process runs in, so
  under a Turkish locale "main" and "MAIN" are two names, and bytes above 0x7F fold by the code page;
- Qt::CaseInsensitive: it folds every Unicode letter, so two program names that the controller holds apart
  would be one; the allow-list names the few places whose texts are captions, not program words, each with
  its reason;
- BSTR::fromAnsi of a path: a path is the file system's name (UTF-8); read as Windows-1252 text a folder such
  as "Übung" names another folder on the other side.
Tests, benchmarks and fuzz targets do not ship and are not read. A path or a file is told by the argument's
name ("path", "file", "folder", "directory").

Usage: CheckTextRules.py <source folder> [allow-list file]
"""

import pathlib
import re
import sys

PRODUCT_FOLDERS = ("Platform", "Shared", "Components", "SyntaxChecker", "Applications")
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}
RULE_HOMES = {
    "Shared/ProgramText/AsciiText.h", "Shared/ProgramText/AsciiText.cpp",
    "Platform/Files/NameCase.h", "Platform/Files/NameCase.cpp",
    "Platform/Text/CodePage.h", "Platform/Text/CodePage.cpp",
    "Platform/Com/Bstr.h", "Platform/Com/Bstr.cpp",
    "Platform/Com/BstrPath.h", "Platform/Com/BstrPath.cpp",
}

LOCALE_COMPARE = re.compile(r"\b(?:strn?casecmp|_?strn?icmp|wcsn?casecmp|strcasestr)\s*\(")
LOCALE_CASE = re.compile(r"\b(?:to(?:w)?(?:upper|lower))\b")
QT_CASE = re.compile(r"\bQt::CaseInsensitive\b")
ANSI_ARGUMENT = re.compile(r"\bfromAnsi\s*\(([^;]*)")
PATH_WORD = re.compile(r"path|file|folder|directory", re.IGNORECASE)

RULES = {
    "locale-compare": "compares by the process's locale; use AsciiText::EqualNoCase or NameCase::equal",
    "locale-case": "folds by the process's locale; use AsciiText::Upper or NameCase::upperCase",
    "qt-case": "folds every Unicode letter; program names compare with AsciiText::EqualNoCase",
    "ansi-path": "reads a path as Windows-1252 text; a path crosses as com::fromPath",
}


def code_of(line):
    """The line without its comment, so that a comment may name what it avoids."""
    return re.sub(r"/\*.*?\*/", "", line).split("//", 1)[0]


def hits_in(text):
    for number, line in enumerate(text.splitlines(), start=1):
        code = code_of(line)
        if LOCALE_COMPARE.search(code):
            yield number, "locale-compare", line
        if LOCALE_CASE.search(code):
            yield number, "locale-case", line
        if QT_CASE.search(code):
            yield number, "qt-case", line
        for argument in ANSI_ARGUMENT.findall(code):
            if PATH_WORD.search(argument):
                yield number, "ansi-path", line


def product_files(root):
    for folder in PRODUCT_FOLDERS:
        for file in sorted((root / folder).rglob("*")):
            relative = file.relative_to(root).as_posix()
            if file.suffix in SOURCE_SUFFIXES and "/tests/" not in f"/{relative}" and relative not in RULE_HOMES:
                yield relative, file


def read_allowed(file):
    """Lines 'path | rule | reason'; a line without a reason is refused, so that every exception says why."""
    allowed = {}
    for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = [field.strip() for field in line.split("|")]
        if len(fields) != 3 or not all(fields) or fields[1] not in RULES:
            sys.exit(f"{file}:{number}: expected 'path | rule | reason' with a rule of {sorted(RULES)}")
        allowed[(fields[0], fields[1])] = fields[2]
    return allowed


def main(arguments):
    root = pathlib.Path(arguments[1]).resolve()
    allow_file = pathlib.Path(arguments[2]) if len(arguments) > 2 else root / "cmake" / "TextRulesAllowed.txt"
    allowed = read_allowed(allow_file)
    used = set()
    faults = []
    for relative, file in product_files(root):
        for number, rule, line in hits_in(file.read_text(encoding="utf-8", errors="replace")):
            if (relative, rule) in allowed:
                used.add((relative, rule))
                continue
            faults.append(f"{relative}:{number}: {rule}: {RULES[rule]}\n    {line.strip()}")
    for stale in sorted(set(allowed) - used):
        faults.append(f"{allow_file.name}: {stale[0]} | {stale[1]}: allowed, but no longer there; drop the line")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
