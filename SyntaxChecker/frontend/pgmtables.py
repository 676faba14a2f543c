#!/usr/bin/python3
"""Turns bison's XML report of grammar.y into the parser's compressed tables (a C++ source file).

bison gives the LALR(1) automaton; this script adds what the parser needs beyond it:
- the numbering of terminals (1 = end of text, then the %token order), nonterminals (from 140, the %nterm
  order) and states (1 = start, 2 = the state that accepts on end of text);
- shift-and-reduce actions: a state whose only action is one reduction is not kept; the shift or goto into
  it reduces at once;
- gotos past value-passing rules: where a goto would reduce at once by a rule that only hands on the value of its
  one nonterminal, it goes where the goto on that rule's left side goes;
- the continuation of every state: a terminal whose action leads towards acceptance from any stack;
- insertion and deletion costs and the names of the terminals for the repair messages;
- row-displacement compression with an error bit matrix over merged row and column classes;
- the names of the rules that have a reduction action (the name after the rule's number in its comment), as an
  enumeration in a header of their own, and which rules hand on the value of their one nonterminal instead.

Usage: pgmtables.py GRAMMAR.y REPORT.xml OUTPUT.cpp RULES.h STATS.txt (the sizes of the tables, for the record)
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

KIND_SHIFT, KIND_SHIFT_REDUCE, KIND_REDUCE, KIND_ACCEPT = 1, 2, 3, 4
GOTO_STATE, GOTO_REDUCE = 1, 2
FIRST_NONTERMINAL = 140
# The cost that keeps end of text from being inserted or deleted by a repair.
END_OF_TEXT_COST = 255
# Lexer codes of terminals 2..8, 9..80 and 81..139 (end of text is code 1).
LEXER_CODE_GROUPS = ((2, 8, 2), (9, 80, 11), (81, 139, 100))
# Following continuations from any state must end well within this many steps.
CONTINUATION_STEP_LIMIT = 2000
# How many different paths into each state the continuation check follows.
PATHS_PER_STATE = 8


def fail(message):
    sys.exit("pgmtables.py: " + message)


class Grammar:
    """Terminal and nonterminal order as grammar.y declares them."""

    def __init__(self, path):
        text = open(path, encoding="latin-1").read()
        self.terminal_names = ["$end"]
        self.terminal_aliases = [None]
        for line in text.splitlines():
            plain = re.match(r"%token\s+([a-z ]+)$", line)
            aliased = re.match(r'%token\s+(\w+)\s+"((?:[^"\\]|\\.)*)"', line)
            if plain:
                for name in plain.group(1).split():
                    self.terminal_names.append(name)
                    self.terminal_aliases.append(None)
            elif aliased:
                # bison names the token by its literal as written (escapes kept).
                self.terminal_names.append('"%s"' % aliased.group(2))
                alias = aliased.group(2).replace("\\\\", "\\")
                self.terminal_aliases.append(alias)
        self.nonterminal_names = re.findall(r"^%nterm\s+(\w+)", text, re.MULTILINE)
        # Every alternative of the rules section ends in the comment "/* number */" or "/* number NAME */".
        rules_section = text.partition("\n%%\n")[2]
        self.rule_comments = re.findall(r"/\*\s*(\d+)(?:\s+([A-Z][A-Z0-9_]*))?\s*\*/", rules_section)
        self.terminal_number = {name: i + 1 for i, name in enumerate(self.terminal_names)}
        self.nonterminal_number = {name: FIRST_NONTERMINAL + i for i, name in enumerate(self.nonterminal_names)}

    def terminal_display_name(self, terminal):
        """The name a repair message shows: lower case for keywords, upper case for header words and start tokens."""
        if terminal == 1:
            return "EndOfText"
        alias = self.terminal_aliases[terminal - 1]
        if alias is None:
            return self.terminal_names[terminal - 1]
        return "'%s'" % alias


class Automaton:
    """bison's LALR(1) automaton, in bison's numbering of states and rules."""

    def __init__(self, report_path, grammar):
        root = ElementTree.parse(report_path).getroot()
        self.rules = {}
        for rule in root.iter("rule"):
            number = int(rule.get("number"))
            lhs = rule.find("lhs").text
            rhs = [symbol.text for symbol in rule.find("rhs").findall("symbol")]
            self.rules[number] = (lhs, rhs)
        self.shifts = {}
        self.gotos = {}
        self.reductions = {}
        self.items = {}
        for state in root.iter("state"):
            number = int(state.get("number"))
            self.shifts[number] = {}
            self.gotos[number] = {}
            self.reductions[number] = {}
            self.items[number] = [(int(item.get("rule-number")), int(item.get("dot")))
                                  for item in state.find("itemset")]
            for transition in state.find("actions/transitions"):
                target = int(transition.get("state"))
                symbol = transition.get("symbol")
                if transition.get("type") == "shift":
                    self.shifts[number][symbol] = target
                else:
                    self.gotos[number][symbol] = target
            for reduction in state.find("actions/reductions"):
                if reduction.get("enabled") != "true":
                    continue
                rule = reduction.get("rule")
                self.reductions[number][reduction.get("symbol")] = 0 if rule == "accept" else int(rule)
            if state.find("actions/errors") is not None and len(state.find("actions/errors")):
                fail("state %d has explicit error actions" % number)
        self.grammar = grammar
        self.check_no_default_reductions()

    def check_no_default_reductions(self):
        for state, reductions in self.reductions.items():
            if "$default" in reductions and reductions["$default"] != 0:
                fail("state %d reduces by default; the grammar needs lr.default-reduction accepting" % state)

    def accepting_state(self):
        for state, reductions in self.reductions.items():
            if 0 in reductions.values():
                return state
        fail("no accepting state")

    def terminal_actions(self, state):
        """(terminal, kind, bison target) for every non-error action of a bison state."""
        actions = []
        for symbol, target in self.shifts[state].items():
            actions.append((self.grammar.terminal_number[symbol], KIND_SHIFT, target))
        for symbol, rule in self.reductions[state].items():
            if symbol == "$default":
                continue
            actions.append((self.grammar.terminal_number[symbol], KIND_REDUCE, rule))
        return actions

    def single_reduction(self, state):
        """The rule of a state whose only action is one reduction, else None."""
        if self.shifts[state] or self.gotos[state]:
            return None
        rules = set(self.reductions[state].values())
        if len(rules) != 1 or 0 in rules:
            return None
        return rules.pop()


class Tables:
    """The parser's tables in our numbering, before compression."""

    def __init__(self, grammar, automaton, value_passing_rules):
        self.grammar = grammar
        self.automaton = automaton
        self.value_passing_rules = value_passing_rules
        self.number_states()
        self.build_actions()
        self.build_gotos()
        self.build_rules()

    def number_states(self):
        automaton = self.automaton
        accepting = automaton.accepting_state()
        start_goto = automaton.gotos[0]["start"]
        dropped = {state for state in automaton.shifts if automaton.single_reduction(state) is not None}
        dropped.add(accepting)
        order = [0, start_goto] + [state for state in sorted(automaton.shifts)
                                   if state not in dropped and state not in (0, start_goto)]
        self.state_of = {bison: i + 1 for i, bison in enumerate(order)}
        self.bison_state = {ours: bison for bison, ours in self.state_of.items()}
        self.accepting = accepting
        self.state_count = len(order)

    def action_word(self, kind, target):
        return (target << 3) | kind

    def shift_word(self, bison_target):
        if bison_target == self.accepting:
            return self.action_word(KIND_ACCEPT, 0)
        rule = self.automaton.single_reduction(bison_target)
        if rule is not None:
            return self.action_word(KIND_SHIFT_REDUCE, rule)
        return self.action_word(KIND_SHIFT, self.state_of[bison_target])

    def build_actions(self):
        self.actions = {}
        for state in range(1, self.state_count + 1):
            row = {}
            for terminal, kind, target in self.automaton.terminal_actions(self.bison_state[state]):
                if kind == KIND_SHIFT:
                    row[terminal] = self.shift_word(target)
                else:
                    row[terminal] = self.action_word(KIND_REDUCE, target)
            self.actions[state] = row

    def goto_word(self, bison_state, symbol):
        """The goto of a state on a nonterminal. A rule that only hands on its one nonterminal's value neither
        calls an action nor changes the stack's height, and the state under it is the state that made the goto:
        such a reduction is passed over, to the goto of that state on the rule's left side."""
        target = self.automaton.gotos[bison_state][symbol]
        rule = self.automaton.single_reduction(target)
        while rule in self.value_passing_rules:
            target = self.automaton.gotos[bison_state][self.automaton.rules[rule][0]]
            rule = self.automaton.single_reduction(target)
        if rule is not None:
            return (rule << 3) | GOTO_REDUCE
        return (self.state_of[target] << 3) | GOTO_STATE

    def build_gotos(self):
        self.gotos = {}
        for state in range(1, self.state_count + 1):
            bison_state = self.bison_state[state]
            self.gotos[state] = {self.grammar.nonterminal_number[symbol]: self.goto_word(bison_state, symbol)
                                 for symbol in self.automaton.gotos[bison_state]}

    def build_rules(self):
        rules = self.automaton.rules
        count = max(rules)
        self.rule_lhs = [0] * (count + 1)
        self.rule_length = [0] * (count + 1)
        for number in range(1, count + 1):
            lhs, rhs = rules[number]
            self.rule_lhs[number] = self.grammar.nonterminal_number[lhs]
            self.rule_length[number] = len(rhs)
        self.rule_count = count


class Continuations:
    """For every bison state a terminal whose action leads towards acceptance.

    Every item of an LR(0) state is valid for every stack that reaches the state, so a state may follow any of
    its items. It follows the item whose rest derives the shortest terminal string, preferring kernel items and
    then the item furthest along its rule (so that a left-recursive list item never wins over the item that
    closes the list). The first action of that rest, along each nonterminal's shortest production, gives the
    terminal: the terminal itself, or one on which the state reduces the production that completes first.
    check_continuations() proves the choice on the finished tables.
    """

    def __init__(self, grammar, automaton):
        self.grammar = grammar
        self.automaton = automaton
        self.shortest_productions()
        self.terminal = {state: self.choose(state) for state in automaton.shifts}

    def is_terminal(self, symbol):
        return symbol in self.grammar.terminal_number

    def shortest_productions(self):
        self.length = {}
        self.production = {}
        rules = self.automaton.rules
        changed = True
        while changed:
            changed = False
            for number in sorted(rules):
                lhs, rhs = rules[number]
                if number == 0 or any(not self.is_terminal(s) and s not in self.length for s in rhs):
                    continue
                total = sum(1 if self.is_terminal(s) else self.length[s] for s in rhs)
                if total < self.length.get(lhs, total + 1):
                    self.length[lhs] = total
                    self.production[lhs] = number
                    changed = True

    def rest_length(self, symbols):
        return sum(1 if self.is_terminal(s) else self.length[s] for s in symbols)

    def items(self, state):
        """(rule, dot, kernel) for every item of a state, kernel items first."""
        kernel = [(rule, dot) for rule, dot in self.automaton.items[state] if dot > 0 or rule == 0]
        result = [(rule, dot, True) for rule, dot in kernel]
        seen = set(kernel)
        queue = list(kernel)
        while queue:
            rule, dot = queue.pop(0)
            rhs = self.automaton.rules[rule][1]
            if dot < len(rhs) and not self.is_terminal(rhs[dot]):
                for number, (lhs, _) in self.automaton.rules.items():
                    if lhs == rhs[dot] and (number, 0) not in seen:
                        seen.add((number, 0))
                        queue.append((number, 0))
                        result.append((number, 0, False))
        return result

    def first_action(self, symbols):
        symbol = symbols[0]
        if self.is_terminal(symbol):
            return "shift", symbol
        rule = self.production[symbol]
        rhs = self.automaton.rules[rule][1]
        if not rhs:
            return "reduce", rule
        return self.first_action(rhs)

    def choose(self, state):
        if state == self.automaton.accepting_state():
            return 1
        candidates = []
        for rule, dot, kernel in self.items(state):
            rest = self.automaton.rules[rule][1][dot:]
            candidates.append((self.rest_length(rest), not kernel, -dot, rule, rest))
        _, _, _, rule, rest = min(candidates)
        kind, target = ("reduce", rule) if not rest else self.first_action(rest)
        if kind == "shift":
            return self.grammar.terminal_number[target]
        for terminal, action, action_target in sorted(self.automaton.terminal_actions(state)):
            if action == KIND_REDUCE and action_target == target:
                return terminal
        fail("state %d cannot reduce by rule %d" % (state, target))


def check_continuations(tables, continuation):
    """Follows the continuations until acceptance from every kept state, reached by several of its paths."""
    for path in access_paths(tables):
        stack = [1]
        for symbol in path:
            stack = push_symbol(tables, stack, symbol)
        follow_continuations(tables, continuation, stack)


def follow_continuations(tables, continuation, stack):
    for _ in range(CONTINUATION_STEP_LIMIT):
        terminal = continuation[stack[-1]]
        word = tables.actions[stack[-1]].get(terminal)
        if word is None:
            fail("continuation of state %d is an error" % stack[-1])
        kind, target = word & 7, word >> 3
        if kind == KIND_ACCEPT:
            return
        if kind == KIND_SHIFT:
            stack.append(target)
        elif kind == KIND_SHIFT_REDUCE:
            stack.append(stack[-1])
            stack = reduce_stack(tables, stack, target)
        else:
            stack = reduce_stack(tables, stack, target)
    fail("continuations from the stack %s do not end" % stack)


def reduce_stack(tables, stack, rule):
    while True:
        length = tables.rule_length[rule]
        below = stack[:len(stack) - length] if length else stack[:]
        word = tables.gotos[below[-1]][tables.rule_lhs[rule]]
        if word & 7 == GOTO_STATE:
            return below + [word >> 3]
        below.append(below[-1])
        stack, rule = below, word >> 3


def push_symbol(tables, stack, symbol):
    if symbol < FIRST_NONTERMINAL:
        return stack + [tables.actions[stack[-1]][symbol] >> 3]
    return stack + [tables.gotos[stack[-1]][symbol] >> 3]


def access_paths(tables):
    """Symbol paths from the start state: up to PATHS_PER_STATE different ones into every state."""
    found = {1: [[]]}
    queue = [(1, [])]
    for state, path in queue:
        edges = [(t, w) for t, w in tables.actions[state].items() if w & 7 == KIND_SHIFT]
        edges += [(n, w) for n, w in tables.gotos[state].items() if w & 7 == GOTO_STATE]
        for symbol, word in sorted(edges):
            target = word >> 3
            paths = found.setdefault(target, [])
            if len(paths) < PATHS_PER_STATE:
                paths.append(path + [symbol])
                queue.append((target, path + [symbol]))
    return [path for paths in found.values() for path in paths]


def classes(vectors):
    """Merges equal vectors: (class of each index, number of classes)."""
    seen = {}
    result = []
    for vector in vectors:
        result.append(seen.setdefault(tuple(vector), len(seen)))
    return result, len(seen)


def merge_columns(rows, column_count):
    """Columns that never hold different entries in one row share an offset: column -> base."""
    bases = [0] * (column_count + 1)
    groups = []
    for column in range(1, column_count + 1):
        cells = {row: entries[column] for row, entries in rows.items() if column in entries}
        for index, group in enumerate(groups):
            if all(group.get(row, word) == word for row, word in cells.items()):
                group.update(cells)
                bases[column] = index
                break
        else:
            bases[column] = len(groups)
            groups.append(dict(cells))
    return bases, groups


def displace_rows(groups, row_count):
    """Row displacement over the merged columns: (row bases, packed table); unused cells are 0."""
    table = []
    bases = [0] * (row_count + 1)
    rows = {row: {} for row in range(1, row_count + 1)}
    for column, group in enumerate(groups):
        for row, word in group.items():
            rows[row][column] = word
    for row in sorted(rows, key=lambda r: -len(rows[r])):
        cells = rows[row]
        base = 0
        while not all(base + c >= len(table) or table[base + c] in (None, w) for c, w in cells.items()):
            base += 1
        for column, word in cells.items():
            while len(table) <= base + column:
                table.append(None)
            table[base + column] = word
        bases[row] = base
    return bases, [word or 0 for word in table]


class Compressed:
    def __init__(self, tables):
        terminal_count = len(tables.grammar.terminal_names)
        states = range(1, tables.state_count + 1)
        error_rows = [[0 if t in tables.actions[s] else 1 for t in range(1, terminal_count + 1)] for s in states]
        self.row_class, self.row_class_count = classes(error_rows)
        self.column_class, self.column_class_count = classes(
            [[row[t] for row in error_rows] for t in range(terminal_count)])
        bits = bytearray((self.row_class_count * self.column_class_count + 7) // 8)
        for s, row in enumerate(error_rows):
            for t, error in enumerate(row):
                if error:
                    index = self.column_class[t] + self.column_class_count * self.row_class[s]
                    bits[index // 8] |= 0x80 >> (index % 8)
        self.error_bits = bits
        self.column_base, groups = merge_columns(tables.actions, terminal_count)
        self.row_base, self.action = displace_rows(groups, tables.state_count)
        nonterminal_count = len(tables.grammar.nonterminal_names)
        goto_rows = {s: {n - FIRST_NONTERMINAL + 1: w for n, w in tables.gotos[s].items()} for s in states}
        goto_columns, goto_groups = merge_columns(goto_rows, nonterminal_count)
        self.goto_column_base = goto_columns
        self.goto_row_base, self.goto = displace_rows(goto_groups, tables.state_count)


ELEMENT_LIMITS = {"uint8_t": 255, "uint16_t": 65535}


def c_array(type_name, name, values, per_line=16):
    if max(values) > ELEMENT_LIMITS[type_name] or min(values) < 0:
        fail("%s does not fit in %s" % (name, type_name))
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "const %s %s[%d] = {\n%s\n};\n" % (type_name, name, len(values), "\n".join(lines))


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def lexer_code(terminal):
    if terminal == 1:
        return 1
    for first, last, code in LEXER_CODE_GROUPS:
        if first <= terminal <= last:
            return code + terminal - first
    fail("terminal %d has no lexer code" % terminal)


def write_source(path, grammar, tables, compressed, continuation, names):
    terminal_count = len(grammar.terminal_names)
    out = ["// Generated by pgmtables.py from grammar.y; do not edit.",
           '#include "SyntaxChecker/frontend/pgmcpltab.h"', "", "namespace vq7 {", ""]
    out.append("const PGMCPL_TOKENDEF pgmcpl_token_table[PGMCPL_TERMINAL_COUNT + 1] = {")
    out.append('    {0, 0, 0, 0, "", ""},')
    for t in range(1, terminal_count + 1):
        cost = END_OF_TEXT_COST if t == 1 else 1
        out.append('    {%d, %d, %d, 0, %s, ""},' % (lexer_code(t), cost, cost, c_string(grammar.terminal_display_name(t))))
    out.append("};\n")
    out.append(c_array("uint16_t", "pgmcpl_action_table", compressed.action))
    out.append(c_array("uint16_t", "pgmcpl_row_base", [0] + compressed.row_base[1:]))
    out.append(c_array("uint8_t", "pgmcpl_column_base", [0] + compressed.column_base[1:]))
    out.append(c_array("uint8_t", "pgmcpl_row_class", [0] + compressed.row_class))
    out.append(c_array("uint8_t", "pgmcpl_column_class", [0] + compressed.column_class))
    out.append(c_array("uint8_t", "pgmcpl_error_bits", list(compressed.error_bits)))
    out.append(c_array("uint8_t", "pgmcpl_continuation_table", [0] + [continuation[s] for s in range(1, tables.state_count + 1)]))
    out.append(c_array("uint16_t", "pgmcpl_goto_table", compressed.goto))
    out.append(c_array("uint16_t", "pgmcpl_goto_row_base", [0] + compressed.goto_row_base[1:]))
    out.append(c_array("uint8_t", "pgmcpl_goto_column_base", [0] + compressed.goto_column_base[1:]))
    out.append("const int pgmcpl_column_class_count = %d;" % compressed.column_class_count)
    out.append("const int pgmcpl_states = %d;\n" % tables.state_count)
    out.append(c_array("uint16_t", "pgmcpl_rule_lhs", tables.rule_lhs))
    out.append(c_array("uint8_t", "pgmcpl_rule_length", tables.rule_length))
    passes_value = [0] + [0 if rule in names else 1 for rule in range(1, tables.rule_count + 1)]
    out.append(c_array("uint8_t", "pgmcpl_rule_passes_value", passes_value))
    out.append("} // namespace vq7")
    open(path, "w").write("\n".join(out) + "\n")


def rule_names(grammar, automaton):
    """rule -> name, for the named rules; fails unless every rule has its comment, in order, and every rule
    without a name is one nonterminal, whose value it hands on."""
    if len(grammar.rule_comments) != max(automaton.rules):
        fail("%d rule comments for %d rules" % (len(grammar.rule_comments), max(automaton.rules)))
    names = {}
    for number, (written, name) in enumerate(grammar.rule_comments, 1):
        if int(written) != number:
            fail("rule %d is numbered %s in its comment" % (number, written))
        if not name:
            rhs = automaton.rules[number][1]
            if len(rhs) != 1 or rhs[0] not in grammar.nonterminal_number:
                fail("rule %d has no name, so no action, but is not one nonterminal whose value it hands on" % number)
            continue
        if name in names.values():
            fail("rule %d has the name %s of another rule" % (number, name))
        names[number] = name
    return names


def write_rule_names(path, automaton, names):
    out = ["// Generated by pgmtables.py from grammar.y; do not edit.", "#pragma once", "", "namespace vq7 {", "",
           "// The rules that have a reduction action, by the names that grammar.y gives them.",
           "enum PGMCPL_RULE {"]
    constants = {number: "RULE_%s = %d," % (name, number) for number, name in names.items()}
    width = max(len(constant) for constant in constants.values())
    for number, constant in sorted(constants.items()):
        lhs, rhs = automaton.rules[number]
        out.append("    %-*s // %s: %s" % (width, constant, lhs, " ".join(rhs) if rhs else "%empty"))
    out += ["};", "", "} // namespace vq7"]
    open(path, "w").write("\n".join(out) + "\n")


def check_counts(grammar, tables):
    if len(grammar.terminal_names) != 139:
        fail("grammar has %d terminals" % len(grammar.terminal_names))
    if len(grammar.nonterminal_names) != 194:
        fail("grammar has %d nonterminals" % len(grammar.nonterminal_names))
    if tables.rule_count != 421:
        fail("grammar has %d rules" % tables.rule_count)


def main():
    if len(sys.argv) != 6:
        fail("usage: pgmtables.py GRAMMAR.y REPORT.xml OUTPUT.cpp RULES.h STATS.txt")
    grammar = Grammar(sys.argv[1])
    automaton = Automaton(sys.argv[2], grammar)
    names = rule_names(grammar, automaton)
    tables = Tables(grammar, automaton, set(automaton.rules) - set(names) - {0})
    check_counts(grammar, tables)
    solved = Continuations(grammar, automaton)
    continuation = {tables.state_of[b]: t for b, t in solved.terminal.items() if b in tables.state_of}
    check_continuations(tables, continuation)
    compressed = Compressed(tables)
    write_source(sys.argv[3], grammar, tables, compressed, continuation, names)
    write_rule_names(sys.argv[4], automaton, names)
    with open(sys.argv[5], "w") as stats:
        stats.write("states %d\nrow classes %d\ncolumn classes %d\naction entries %d\ngoto entries %d\n" % (
            tables.state_count, compressed.row_class_count, compressed.column_class_count,
            len(compressed.action), len(compressed.goto)))


if __name__ == "__main__":
    main()
