#!/usr/bin/env python3
"""Writes a large, valid program of mirel's language for the benchmark.

    generate.py [--seed N] [--shape SHAPE[-crlf]] [--base] SIZE_MB [FILE]

The program is a few global variables followed by K&R function definitions
until at least SIZE_MB * 1,000,000 bytes are written (to FILE, or to standard
output). The same seed and shape give the same bytes, and the output for a
smaller size is a prefix of the output for a larger one, so the 10 MB and
100 MB inputs hold the same kind of code in the same mix.

Two shapes of the same grammar and statement mix:
- plain (the default): descriptive names, four-blank indentation, a comment
  now and then, mostly short expressions; about 4.6 bytes a token;
- dense: names of one to three characters, no indentation and no blank
  lines, few comments, long expressions, small numbers; about 2.1 bytes
  a token, the way short exercises are often typed. The cost of a front end
  follows its tokens more than its bytes, so this shape weighs it per token.

The other shapes are plain with one thing changed, to weigh one part of a
front end:
- locals12, locals30, locals90: that many locals in each function's body,
  named total_1 to total_N (names sharing their first characters), the
  global scope kept small so that the symbol table holds them;
- comments: long comments of several lines between many statements;
- strings: a string of up to 60 characters alone as a statement, now and
  then, with an escaped quote, backslash or newline now and then;
- names: every variable's name 40 to 60 characters long, no indentation;
- tokenlines: every token on a line of its own;
- parens: expressions in deep parentheses;
- indent: eight blanks a level and deeper nesting.
SHAPE-crlf writes the shape with CR LF line ends. --base writes the same
tokens as the comments, strings or names shape, with each comment empty
(/**/ on one line), each string empty, or short names in place of the long
ones, and stops where the shape stops: the difference between the two costs
is what the text of the comments, strings or names costs.

Every function has old-style parameter declarations, locals at the head of
its blocks, nested blocks and a mix of every statement form: expression
statements (assignments, calls, comma lists), if and if/else, while,
do/while, return with and without a value, empty statements and comments.
Expressions use every binary operator, unary minus, parentheses and calls,
in sizes from one token to several dozen.

The output stays within what mirel accepts and what a C compiler in gnu89
mode accepts, so the peers are measured on the same file:
- no line reaches 78 characters;
- the global scope stays small: parameter names come from a fixed pool (a
  function's parameters stay in the global scope for the rest of the file),
  only a bounded set of functions is written "int name(...)" (that form
  enters the name as a global variable), and no global shares a name with a
  parameter;
- blocks nest at most MAX_BLOCK_LEVEL deep, at most MAX_BLOCK_LOCALS names
  per block, so far fewer than 99 symbols are ever live;
- an expression has at most MAX_EXPR_TOKENS tokens (the stack holds 99);
- a comment stands only where a statement may stand after the declarations,
  or between functions, never inside a declaration or an expression;
- every name used is declared in C's sense, every call goes to a function
  defined earlier with its own number of arguments, an assignment's left
  side is always a plain variable.
"""

import random
import re
import sys

MB = 1_000_000

MAX_LINE = 76               # characters before the newline; mirel's limit is 77
MAX_BLOCK_LEVEL = 7         # scope level of the deepest block (the body is 1)
MAX_STMT_NEST = 5           # unbraced control statements inside one another
MAX_DEPTH = 10              # indentation levels
MAX_BLOCK_LOCALS = 5
MAX_EXPR_TOKENS = 60
INT_FUNCTIONS = 16          # functions written "int name(...)", at the start
INDENT = "    "

GLOBALS = ["gcount", "gtotal", "glimit", "gstate"]
PARAMS = ["a", "b", "c", "d", "e", "n", "p", "q", "r", "s"]
LOCALS = ["i", "j", "k", "m", "t", "u", "v", "w", "x", "y", "z", "sum",
          "acc", "tmp", "lo", "hi", "mid", "cnt", "val", "idx", "len", "pos"]
# The dense shape's names: globals, parameters and locals are disjoint, and
# function names are none of them (see dense_function_names).
DENSE_GLOBALS = ["gc", "gt", "gl", "gs"]
DENSE_LOCALS = ["i", "j", "k", "m", "t", "u", "v", "w", "x", "y", "z", "sm",
                "ac", "tp", "lo", "hi", "md", "ct", "vl", "ix", "ln", "ps"]
NAME_CHARS = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
              "0123456789")
# Every binary operator; the arithmetic ones come up more often, as in real
# code.
BINARY_POOL = (["*"] * 8 + ["/"] * 3 + ["+"] * 10 + ["-"] * 8 + ["<"] * 3 +
               ["<="] * 2 + [">"] * 3 + [">="] * 2 + ["=="] * 2 +
               ["!="] * 2 + ["&&"] * 2 + ["||"] * 2)
SMALL_INTEGERS = ["0", "1", "1", "2", "2", "3", "4", "7", "8", "10", "16",
                  "100"]
PARAM_COUNTS = [0, 1, 1, 2, 2, 2, 3, 3, 4, 5]
WORDS = ("the value of each counter is kept below the limit so that the "
         "loop ends after a bounded number of steps and the result stays "
         "small enough for the caller to add it to its running total without "
         "any further check of its range or sign").split()

# Words that name no function in the dense shape: mirel's keywords of up to
# three characters, C's and GNU C's too, and the shape's variable names.
DENSE_RESERVED = {"do", "if", "for", "int", "asm"}


def dense_function_names():
    """Names for the dense shape's functions, shortest first: a letter, then
    up to two letters, digits or '_'; about 210,000 of them."""
    first = NAME_CHARS[:52]
    rest = NAME_CHARS + "_"
    taken = DENSE_RESERVED | set(DENSE_GLOBALS) | set(DENSE_LOCALS) | \
        set(PARAMS)
    names = [c for c in first]
    names += [a + b for a in first for b in rest]
    names += [a + b + c for a in first for b in rest for c in rest]
    return [name for name in names if name not in taken]


def crowded_names(count):
    """count local names that share their first five characters, as the
    counters of a long routine often do: total_1 to total_<count>."""
    return ["total_%d" % i for i in range(1, count + 1)]


def long_names(stem, count, rng):
    """count names of 40 to 60 characters made of stem and words, the same
    for a seed; names sharing their first words, as long names do."""
    names = []
    while len(names) < count:
        name = stem
        while len(name) < 40:
            name += "_" + rng.pick(WORDS)
        name = name[:rng.between(40, 60)].rstrip("_")
        if len(name) >= 40 and name not in names:
            names.append(name)
    return names


class Shape:
    """What differs between the shapes: names, layout, comment rates, the
    sizes of expressions and numbers. Every shape makes the same kinds of
    draws as plain and dense; the ones after them only add a feature."""

    def __init__(self, name):
        self.name = name
        dense = name == "dense"
        self.globals = DENSE_GLOBALS if dense else GLOBALS
        self.params = PARAMS
        self.locals = DENSE_LOCALS if dense else LOCALS
        if dense:
            names = dense_function_names()

            def name_of(number):
                if number > len(names):
                    raise ValueError("the dense shape has names for %d "
                                     "functions only" % len(names))
                return names[number - 1]
            self.function_name = name_of
        else:
            self.function_name = lambda number: "fn%d" % number
        self.indented = not dense
        self.blank_lines = not dense
        self.block_comment_rate = 0.01 if dense else 0.06
        self.top_comment_rate = 0.02 if dense else 0.08
        self.comment_words = (2, 24)
        self.largest_number = 999 if dense else 99999
        # (share of draws, smallest, largest) of expression sizes in tokens
        if dense:
            self.expr_sizes = [(0.25, 3, 10), (0.75, 11, 30),
                               (1.0, 31, MAX_EXPR_TOKENS - 8)]
        else:
            self.expr_sizes = [(0.6, 1, 7), (0.93, 8, 20),
                               (1.0, 21, MAX_EXPR_TOKENS - 8)]
        self.indent = INDENT
        self.max_depth = MAX_DEPTH
        self.int_functions = INT_FUNCTIONS
        self.top_locals = None      # every local of a function's body, or None
        self.inner_locals = True    # nested blocks declare names of their own
        self.paren_share = 0.08     # of expressions drawn as ( expr )
        self.string_rate = 0.0      # of statements that are a string alone
        self.token_lines = False    # every token on a line of its own
        if name.startswith("locals"):
            # A crowded function scope: the body declares them all, the
            # global scope is kept small so that the table's 99 entries hold
            # them (2 globals, 4 parameter names, no "int" functions).
            count = int(name[len("locals"):])
            self.globals = GLOBALS[:2]
            self.params = PARAMS[:4]
            self.locals = crowded_names(count)
            self.top_locals = count
            self.inner_locals = False
            self.int_functions = 0
        elif name == "comments":
            # Long comments, of several lines, between the statements.
            self.block_comment_rate = 0.35
            self.top_comment_rate = 0.5
            self.comment_words = (12, 60)
        elif name == "strings":
            self.string_rate = 0.3
        elif name == "names":
            rng = Rng(11)
            self.globals = long_names("global", 4, rng)
            self.params = long_names("parameter", 10, rng)
            self.locals = long_names("local", 22, rng)
            self.indented = False   # a line holds a few of them at most
        elif name == "tokenlines":
            self.token_lines = True
        elif name == "parens":
            self.paren_share = 0.45
        elif name == "indent":
            # Eight blanks a level and deeper blocks: most of a line is its
            # indentation.
            self.indent = " " * 8
            self.max_depth = 7


SHAPES = ("plain", "dense", "locals12", "locals30", "locals90", "comments",
          "strings", "names", "tokenlines", "parens", "indent")


class Rng:
    """Draws built on random() alone, whose sequence for a seed is fixed
    across Python versions (randint, choice and sample are not promised to
    be), and faster than those."""

    def __init__(self, seed):
        self.random = random.Random(seed).random

    def between(self, low, high):
        return low + int(self.random() * (high - low + 1))

    def pick(self, seq):
        return seq[int(self.random() * len(seq))]

    def sample(self, seq, count):
        pool = list(seq)
        for i in range(count):
            j = i + int(self.random() * (len(pool) - i))
            pool[i], pool[j] = pool[j], pool[i]
        return pool[:count]


# Token spacing: no blank after these, none before those.
NO_SPACE_AFTER = {"(", "-u"}     # and a call's "name(" token
NO_SPACE_BEFORE = {")", ",", ";"}


def render(tokens):
    """Joins tokens into text pieces that a line may break between."""
    pieces = []
    glue = False
    for tok in tokens:
        text = "-" if tok == "-u" else tok
        if glue or (tok in NO_SPACE_BEFORE and pieces):
            pieces[-1] += text
        else:
            pieces.append(text)
        glue = tok in NO_SPACE_AFTER or tok[-1] == "("
    return pieces


# The parts of a line that are tokens, for the shape of one token a line.
TOKEN_PATTERN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*|[0-9]+|<=|>=|==|!=|&&|\|\||\S")
# The names of the names shape, and the short names that stand for them in
# its base.
LONG_NAME_PATTERN = re.compile(r"\b(?:global|parameter|local)_[A-Za-z_]*")


def declaration(names):
    """The tokens of "int a, b;"."""
    tokens = ["int"]
    for i, name in enumerate(names):
        if i:
            tokens.append(",")
        tokens.append(name)
    return tokens + [";"]


class Generator:
    def __init__(self, seed, out, limit, shape, crlf=False, base=False):
        self.rng = Rng(seed)
        # The strings of the strings shape come from a stream of their own,
        # so that its base draws everything else as the shape does.
        self.feature_rng = Rng(seed + 1000)
        self.shape = shape
        self.out = out
        self.limit = limit
        self.newline = "\r\n" if crlf else "\n"
        self.base = base
        self.short_names = {}
        if base and shape.name == "names":
            for long_, short in zip(shape.globals, GLOBALS):
                self.short_names[long_] = short
            for long_, short in zip(shape.params, PARAMS):
                self.short_names[long_] = short
            for long_, short in zip(shape.locals, LOCALS):
                self.short_names[long_] = short
        self.written = 0
        self.lines = []
        self.functions = []         # (name, arity) of the functions so far
        self.visible = []           # names usable in the current function
        self.block_level = 0
        self.stmt_nest = 0

    # Output.

    def line(self, indent, text, base_text=None):
        """Writes one line. In a base, a line of a comment or a string is
        counted as written but base_text is written in its place (nothing
        when it is empty); a base of the names shape writes its short names
        for the long ones."""
        if not self.shape.indented:
            indent = ""
        tokens = TOKEN_PATTERN.findall(text) if self.shape.token_lines else ()
        if len(tokens) > 1 and not text.lstrip().startswith(("/*", "*")):
            for token in tokens:
                self.line(indent, token)
            return
        assert len(indent) + len(text) <= MAX_LINE, text
        self.written += len(indent) + len(text) + len(self.newline)
        if self.base and base_text is not None:
            if not base_text:
                return
            text = base_text
        if self.short_names:
            text = LONG_NAME_PATTERN.sub(lambda m: self.short_names[m.group(0)], text)
        self.lines.append(indent + text + self.newline)

    def emit(self, indent, tokens):
        """Writes tokens as one or more lines, wrapped between pieces."""
        pieces = render(tokens)
        current = ""
        if not self.shape.indented:
            indent = ""
        cont = indent + self.shape.indent if self.shape.indented else ""
        pad = indent
        # A piece too long for a line (long names glued to parentheses)
        # goes on its lines a token at a time: C allows a break there.
        room = MAX_LINE - len(cont)
        if any(len(piece) > room for piece in pieces):
            split = []
            for piece in pieces:
                split += [piece] if len(piece) <= room else TOKEN_PATTERN.findall(piece)
            pieces = split
        for piece in pieces:
            if not current:
                current = piece
            elif len(pad) + len(current) + 1 + len(piece) <= MAX_LINE:
                current += " " + piece
            else:
                self.line(pad, current)
                pad = cont
                current = piece
        if current:
            self.line(pad, current)

    def flush(self):
        text = "".join(self.lines)
        self.lines = []
        self.out.write(text)

    # Expressions, as token lists.

    def operand(self):
        rng = self.rng
        roll = rng.random()
        if roll < 0.55:
            return [rng.pick(self.visible)]
        if roll < 0.85:
            if roll < 0.75:
                return [rng.pick(SMALL_INTEGERS)]
            return [str(rng.between(1, self.shape.largest_number))]
        return ["-u", rng.pick(self.visible)]

    def call(self, budget):
        name, arity = self.rng.pick(self.functions)
        tokens = [name + "("]
        share = max(1, (budget - 3) // max(1, arity))
        for i in range(arity):
            if i:
                tokens.append(",")
            tokens += self.expr(self.rng.between(1, share))
        tokens.append(")")
        return tokens

    def expr(self, budget):
        """An expression of about budget tokens, without an assignment at its
        top (so it can stand on either side of an operator)."""
        rng = self.rng
        if budget <= 2:
            return self.operand()
        roll = rng.random()
        if roll < 0.10 and self.functions:
            return self.call(budget)
        parens = 0.10 + self.shape.paren_share
        if roll < parens:
            return ["("] + self.expr(budget - 2) + [")"]
        if roll < parens + 0.04:
            return ["-u", "("] + self.expr(budget - 3) + [")"]
        if roll < parens + 0.08:
            return ["(", rng.pick(self.visible), "="] + \
                self.expr(budget - 4) + [")"]
        left = rng.between(1, budget - 2)
        op = rng.pick(BINARY_POOL)
        return self.expr(left) + [op] + self.expr(budget - 1 - left)

    def expr_size(self):
        roll = self.rng.random()
        for share, low, high in self.shape.expr_sizes:
            if roll < share:
                return self.rng.between(low, high)
        return self.rng.between(low, high)

    def assignment(self, size):
        rng = self.rng
        tokens = [rng.pick(self.visible), "="]
        if rng.random() < 0.08:
            tokens += [rng.pick(self.visible), "="]
        return tokens + self.expr(size)

    def bounded(self, make):
        """Draws again until the expression stays within MAX_EXPR_TOKENS
        (the sizes above are aims: calls and unary minus can overshoot)."""
        while True:
            tokens = make()
            if len(tokens) <= MAX_EXPR_TOKENS:
                return tokens

    def expression_statement(self):
        return self.bounded(self.any_expression_statement)

    def any_expression_statement(self):
        rng = self.rng
        size = self.expr_size()
        roll = rng.random()
        if roll < 0.12 and self.functions:
            return self.call(size + 3)
        if roll < 0.17:
            half = max(1, size // 2)
            return self.assignment(half) + [","] + self.assignment(half)
        return self.assignment(size)

    def condition(self):
        return self.bounded(lambda: self.expr(self.rng.between(3, 15)))

    def value(self):
        return self.bounded(lambda: self.expr(self.expr_size()))

    # Statements.

    def statement(self, indent, braced_ok=True):
        """Writes one statement. Returns nothing; the lines go to self.lines."""
        rng = self.rng
        compound = self.stmt_nest < MAX_STMT_NEST
        block = braced_ok and self.block_level < MAX_BLOCK_LEVEL
        # Deeper code holds fewer control statements, as real code does.
        depth = len(indent) // len(self.shape.indent)
        roll = rng.random() * (1.0 - 0.07 * depth)
        if roll < 0.50 or not compound or depth >= self.shape.max_depth:
            self.emit(indent, self.expression_statement() + [";"])
        elif roll < 0.64:
            self.if_statement(indent, block)
        elif roll < 0.73:
            self.while_statement(indent, block)
        elif roll < 0.78:
            self.do_statement(indent, block)
        elif roll < 0.85:
            if rng.random() < 0.2:
                self.line(indent, "return;")
            else:
                self.emit(indent, ["return"] + self.value() + [";"])
        elif roll < 0.87:
            self.line(indent, ";")
        elif roll < 0.93 and block:
            self.line(indent, "{")
            self.block_body(indent + self.shape.indent)
            self.line(indent, "}")
        else:
            self.emit(indent, self.expression_statement() + [";"])

    def body(self, indent, head, block, tail=()):
        """Writes head followed by a braced block or a single statement.
        A braced body closes with "}" followed by the tail tokens; otherwise
        the tail starts a line of its own."""
        if block and self.rng.random() < 0.6:
            self.emit(indent, head + ["{"])
            self.block_body(indent + self.shape.indent)
            self.emit(indent, ["}"] + list(tail))
            return
        self.emit(indent, head)
        self.stmt_nest += 1
        self.statement(indent + self.shape.indent, block)
        self.stmt_nest -= 1
        if tail:
            self.emit(indent, list(tail))

    def if_statement(self, indent, block):
        head = ["if", "("] + self.condition() + [")"]
        if self.rng.random() < 0.45:
            self.body(indent, head, block)
            return
        # The else goes after the closing brace or on a line of its own.
        if block and self.rng.random() < 0.6:
            self.emit(indent, head + ["{"])
            self.block_body(indent + self.shape.indent)
            self.body(indent, ["}", "else"], block)
        else:
            self.emit(indent, head)
            self.stmt_nest += 1
            self.statement(indent + self.shape.indent, block)
            self.stmt_nest -= 1
            self.body(indent, ["else"], block)

    def while_statement(self, indent, block):
        self.body(indent, ["while", "("] + self.condition() + [")"], block)

    def do_statement(self, indent, block):
        self.body(indent, ["do"], block,
                  ["while", "("] + self.condition() + [")", ";"])

    def comment(self, indent):
        rng = self.rng
        words = [rng.pick(WORDS) for _ in range(rng.between(*self.shape.comment_words))]
        text = "/* " + " ".join(words) + " */"
        if len(indent) + len(text) <= MAX_LINE and len(words) <= 10:
            self.line(indent, text, base_text="/**/")
            return
        self.line(indent, "/*", base_text="/**/")
        row = " *"
        for word in words:
            if len(indent) + len(row) + 1 + len(word) > MAX_LINE - 20:
                self.line(indent, row, base_text="")
                row = " *"
            row += " " + word
        self.line(indent, row, base_text="")
        self.line(indent, " */", base_text="")

    def string_statement(self, indent):
        """A string alone as a statement, of 1 to 60 characters between its
        quotes, now and then with an escaped quote, backslash or newline."""
        rng = self.feature_rng
        length = rng.between(1, 60)
        text = ""
        while True:
            if rng.random() < 0.05:
                part = rng.pick(['\\"', "\\\\", "\\n"])
            else:
                part = rng.pick(WORDS) + " "
            if text and len(text) + len(part) > length:
                break
            text += part
        self.emit_string(indent, '"' + text + '";')

    def emit_string(self, indent, text):
        if len(indent) + len(text) > MAX_LINE:
            indent = ""
        self.line(indent, text, base_text='"";')

    def block_body(self, indent):
        """The inside of a block: its locals, then its statements."""
        rng = self.rng
        self.block_level += 1
        outer_visible = self.visible
        if self.block_level == 1 and self.shape.top_locals:
            names = rng.sample(self.shape.locals, self.shape.top_locals)
        elif self.block_level == 1:
            names = rng.sample(self.shape.locals,
                               rng.between(1, MAX_BLOCK_LOCALS))
        elif not self.shape.inner_locals:
            names = []
        elif rng.random() < 0.7:
            names = rng.sample(self.shape.locals, rng.between(1, 3))
        else:
            names = []
        while names:
            size = rng.between(1, 3)
            group, names = names[:size], names[size:]
            self.emit(indent, declaration(group))
            self.visible = self.visible + group
        if self.block_level == 1:
            count = rng.between(3, 12)
        else:
            count = rng.between(1, 5)
        for _ in range(count):
            if self.shape.string_rate and self.feature_rng.random() < self.shape.string_rate:
                self.string_statement(indent)
            if rng.random() < self.shape.block_comment_rate:
                self.comment(indent)
            else:
                self.statement(indent)
        self.visible = outer_visible
        self.block_level -= 1

    # Top level.

    def function(self, number):
        rng = self.rng
        name = self.shape.function_name(number)
        params = rng.sample(self.shape.params,
                            min(rng.pick(PARAM_COUNTS), len(self.shape.params)))
        typed = number % 40 == 1 and number < 40 * self.shape.int_functions
        head = [name + "("] + ",".join(params).replace(",", " , ").split() + [")"]
        self.emit("", (["int"] if typed else []) + head)
        # Old-style declarations; now and then a parameter is left out and
        # defaults to int.
        declared = [p for p in params if rng.random() < 0.9]
        while declared:
            size = rng.between(1, 3)
            group, declared = declared[:size], declared[size:]
            self.emit("", declaration(group))
        self.functions.append((name, len(params)))
        self.visible = self.shape.globals + params
        self.line("", "{")
        self.block_body(self.shape.indent)
        self.line("", "}")
        if self.shape.blank_lines:
            self.line("", "")

    def run(self):
        self.line("", "/* Generated benchmark input. */")
        globals_ = self.shape.globals
        self.emit("", declaration(globals_[:2]))
        if globals_[2:]:
            self.emit("", declaration(globals_[2:]))
        if self.shape.blank_lines:
            self.line("", "")
        number = 0
        while self.written < self.limit:
            number += 1
            if self.rng.random() < self.shape.top_comment_rate:
                self.comment("")
            self.function(number)
            if len(self.lines) > 4096:
                self.flush()
        self.flush()


def main(argv):
    seed = 7
    shape = "plain"
    base = False
    args = list(argv)
    while args and args[0] in ("--seed", "--shape", "--base"):
        if args[0] == "--base":
            base = True
            args = args[1:]
            continue
        if len(args) < 2:
            break
        if args[0] == "--seed":
            seed = int(args[1])
        else:
            shape = args[1]
        args = args[2:]
    crlf = shape.endswith("-crlf")
    if crlf:
        shape = shape[:-len("-crlf")]
    if len(args) not in (1, 2) or shape not in SHAPES:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    limit = int(float(args[0]) * MB)
    if len(args) == 2:
        with open(args[1], "w", encoding="ascii", newline="\n") as out:
            Generator(seed, out, limit, Shape(shape), crlf, base).run()
    else:
        Generator(seed, sys.stdout, limit, Shape(shape), crlf, base).run()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
