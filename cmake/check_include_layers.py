#!/usr/bin/env python3
"""Fails when an #include breaks the layers that cmake/KelvaneTargetGraph.cmake checks for links.

Usage: check_include_layers.py <source folder> <targets file written by kelvane_add_include_check()>

The link check cannot see a header used without linking its library, nor a helper compiled in by two
components, and it runs only when CMake configures; includes change with every edit, so this check reads them
each time the tests run. It reads every "..." include of the sources (the include's folder first, then the top of
the tree, as the compiler does; what resolves to neither is a system or generated header) and refuses:

(a) an include up a layer: Platform < Shared < Components and SyntaxChecker < Applications. A server's contract
    header (*Interfaces.h: abstract interfaces, constants and enumerations only; for a library loaded by name, the
    types of its exports) is the one exception: every layer may program against a contract.
(b) an include of another component's non-contract header. A component is a folder with its own CMakeLists.txt
    directly below a group: Components/<Group>/<Name> (its sub-targets, Cellgrid/engine or TorvoBrushEditor/core,
    are part of it). Files directly in a group folder (Components/Process/PlugInRegistration.h,
    Components/Process/tests/) are what that group's components share and belong to each of them. Platform/,
    Shared/ and SyntaxChecker/ are helpers every caller shares, held in check by (a) alone; so are the programs of
    Applications/, which no one creates at run time (a tool's test may drive the main program's code that reads
    the same file, as LomarInstructionCreator's does with the instruction guide).
(c) inside the main program, a break of the order model document < scene < program document < shell: a file of
    one of its targets includes a header of another of its targets that the first does not link. A file belongs to
    the target that lists it among its sources; a header to the target of its same-stem source; a header-only
    header to the lowest target of the order that builds in its folder (so modeldoc/IJoggingBar.h is the model
    document's, below the scene). Header-only headers of tests/ folders belong to no target: the tests that include
    them are checked instead. KelvaneCommands, the command ids, stands below the whole order: any file may
    include it.

Tests, fuzz targets and benchmarks: a test exercises its own component's implementation, so a file below a
component's tests/ may include that component's headers, its own fixtures, Platform/Testing and the test support
of Shared/ and of its group; fixtures that tests of several components share belong there, never in another
component's tests/ folder, which would tie one component's tests to another's implementation. Code outside tests/
includes no tests/ header. bench/ and fuzz/ stand above every layer: each program drives one deliverable's
implementation directly, with the doubles its tests use, and nothing includes or links them, so they may include
any header.
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inl')
CHECKED_FOLDERS = ('Platform', 'Shared', 'Components', 'SyntaxChecker', 'Applications', 'bench', 'fuzz')
LAYERS = {'Platform': 1, 'Shared': 2, 'Components': 3, 'SyntaxChecker': 3, 'Applications': 4}
LAYER_ORDER = 'Platform < Shared < Components and SyntaxChecker < Applications'
MAIN_PROGRAM = 'Applications/Kelvane'
# The main program's targets from the bottom up; the first is headers only and below the whole order.
MAIN_PROGRAM_ORDER = ['KelvaneCommands', 'KelvaneModelDocument', 'KelvaneScene', 'KelvaneDocument', 'KelvaneShell']
MAIN_PROGRAM_ORDER_TEXT = 'model document < scene < program document < shell'
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_contract(path):
    return os.path.basename(path).endswith('Interfaces.h')


def is_test_file(path):
    return '/tests/' in '/' + path


def top_folder(path):
    return path.split('/', 1)[0]


def source_files(root):
    for folder in CHECKED_FOLDERS:
        for directory, subfolders, files in os.walk(os.path.join(root, folder)):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


class Components:
    """Which component (or group share) a file of Components/ belongs to."""

    def __init__(self, root):
        self.root = root

    def _has_build(self, folder):
        return os.path.isfile(os.path.join(self.root, folder, 'CMakeLists.txt'))

    def of(self, path):
        parts = path.split('/')
        if parts[0] == 'Components' and len(parts) > 3 and self._has_build('/'.join(parts[:3])):
            return '/'.join(parts[:3])
        if parts[0] == 'Components' and len(parts) > 2:
            return '/'.join(parts[:2])
        return None

    @staticmethod
    def shares(owner, other):
        """True when a file of `owner` may use the non-contract headers of `other`."""
        return owner == other or (owner is not None and owner.startswith(other + '/')
                                  and other.count('/') == 1)


class MainProgramTargets:
    """The main program's files by target, with the project's targets each target links, from the file that
    kelvane_add_include_check() writes: one line per target, `target<TAB>links<TAB>sources<TAB>source folder`,
    lists separated by semicolons, sources relative to the source folder or absolute."""

    def __init__(self, root, targets_file):
        self.links = {}
        self.target_of_file = {}
        self.folders_of_target = {}
        with open(targets_file, encoding='utf-8') as lines:
            for line in lines:
                target, links, sources, source_dir = line.rstrip('\n').split('\t')
                self.links[target] = [link for link in links.split(';') if link]
                folders = {os.path.relpath(source_dir, root)}
                for source in filter(None, sources.split(';')):
                    path = os.path.relpath(os.path.join(source_dir, source), root)
                    if not path.startswith(MAIN_PROGRAM + '/'):
                        continue
                    folders.add(os.path.dirname(path))
                    self.target_of_file.setdefault(path, target)
                self.folders_of_target[target] = folders
        self.reached = {}

    def reaches(self, target, other):
        if target not in self.reached:
            seen, pending = set(), [target]
            while pending:
                for link in self.links.get(pending.pop(), []):
                    if link not in seen:
                        seen.add(link)
                        pending.append(link)
            self.reached[target] = seen
        return other in self.reached[target]

    def target_of(self, path):
        if path in self.target_of_file:
            return self.target_of_file[path]
        stem, suffix = os.path.splitext(path)
        if suffix in ('.h', '.hpp'):
            for source_suffix in ('.cpp', '.cc', '.c'):
                if stem + source_suffix in self.target_of_file:
                    return self.target_of_file[stem + source_suffix]
            if not is_test_file(path):
                folder = os.path.dirname(path)
                for target in MAIN_PROGRAM_ORDER:
                    if folder in self.folders_of_target.get(target, ()):
                        return target
        return None


def resolve(root, including, name):
    for candidate in (os.path.join(os.path.dirname(including), name), name):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def breaks(path, included, components, main_program):
    """The rule that including `included` from `path` breaks, or None."""
    top = top_folder(path)
    if top in ('bench', 'fuzz') or top_folder(included) not in (*LAYERS, 'bench', 'fuzz'):
        return None
    if is_test_file(included) and not is_test_file(path):
        return 'code outside tests/ includes test code'
    if top_folder(included) in ('bench', 'fuzz'):
        return 'includes a benchmark or fuzz target, which nothing below them may use'
    if is_contract(included):
        return None
    if LAYERS[top_folder(included)] > LAYERS[top]:
        return 'includes a header of a higher layer (%s) that is no contract (*Interfaces.h)' % LAYER_ORDER
    owner, other = components.of(path), components.of(included)
    if other is not None and not components.shares(owner, other):
        if is_test_file(included):
            return ('includes a test fixture of %s; fixtures that several components\' tests share belong '
                    'in Platform/Testing or Shared/' % other)
        return ('includes a non-contract header of %s, another component; share it through Shared/ or its '
                'contract (*Interfaces.h)' % other)
    if path.startswith(MAIN_PROGRAM + '/') and included.startswith(MAIN_PROGRAM + '/'):
        target, included_target = main_program.target_of(path), main_program.target_of(included)
        if (target and included_target and target != included_target
                and included_target != MAIN_PROGRAM_ORDER[0]
                and not main_program.reaches(target, included_target)):
            return ('includes a header of %s, which %s (the file\'s target) does not link: inside the main '
                    'program the order is %s' % (included_target, target, MAIN_PROGRAM_ORDER_TEXT))
    return None


def main(arguments):
    if len(arguments) != 3:
        sys.stderr.write('usage: %s <source folder> <targets file>\n' % arguments[0])
        return 2
    root, targets_file = os.path.abspath(arguments[1]), arguments[2]
    components = Components(root)
    main_program = MainProgramTargets(root, targets_file)
    failures = 0
    for path in source_files(root):
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as lines:
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                included = match and resolve(root, path, match.group(1))
                if not included or included == path:
                    continue
                rule = breaks(path, included, components, main_program)
                if rule:
                    print('%s:%d: #include "%s" %s' % (path, number, match.group(1), rule))
                    failures += 1
    if failures:
        print('%d include(s) break the layers' % failures)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
