#!/usr/bin/env python3
"""Writes a large, valid program of mirel's language for the benchmark.

    generate.py [--seed N] [--shape plain|dense] SIZE_MB [FILE]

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


class Shape:
    """What differs between the shapes: names, layout, comment rates, the
    sizes of expressions and numbers. Both make the same kinds of draws."""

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
        self.largest_number = 999 if dense else 99999
        # (share of draws, smallest, largest) of expression sizes in tokens
        if dense:
            self.expr_sizes = [(0.25, 3, 10), (0.75, 11, 30),
                               (1.0, 31, MAX_EXPR_TOKENS - 8)]
        else:
            self.expr_sizes = [(0.6, 1, 7), (0.93, 8, 20),
                               (1.0, 21, MAX_EXPR_TOKENS - 8)]


SHAPES = ("plain", "dense")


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


class Generator:
    def __init__(self, seed, out, limit, shape):
        self.rng = Rng(seed)
        self.shape = shape
        self.out = out
        self.limit = limit
        self.written = 0
        self.lines = []
        self.functions = []         # (name, arity) of the functions so far
        self.visible = []           # names usable in the current function
        self.block_level = 0
        self.stmt_nest = 0

    # Output.

    def line(self, indent, text):
        if not self.shape.indented:
            indent = ""
        assert len(indent) + len(text) <= MAX_LINE, text
        self.lines.append(indent + text + "\n")
        self.written += len(indent) + len(text) + 1

    def emit(self, indent, tokens):
        """Writes tokens as one or more lines, wrapped between pieces."""
        pieces = render(tokens)
        current = ""
        if not self.shape.indented:
            indent = ""
        cont = indent + INDENT if self.shape.indented else ""
        pad = indent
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
        if roll < 0.18:
            return ["("] + self.expr(budget - 2) + [")"]
        if roll < 0.22:
            return ["-u", "("] + self.expr(budget - 3) + [")"]
        if roll < 0.26:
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
        depth = len(indent) // len(INDENT)
        roll = rng.random() * (1.0 - 0.07 * depth)
        if roll < 0.50 or not compound or depth >= MAX_DEPTH:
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
            self.block_body(indent + INDENT)
            self.line(indent, "}")
        else:
            self.emit(indent, self.expression_statement() + [";"])

    def body(self, indent, head, block, tail=()):
        """Writes head followed by a braced block or a single statement.
        A braced body closes with "}" followed by the tail tokens; otherwise
        the tail starts a line of its own."""
        if block and self.rng.random() < 0.6:
            self.emit(indent, head + ["{"])
            self.block_body(indent + INDENT)
            self.emit(indent, ["}"] + list(tail))
            return
        self.emit(indent, head)
        self.stmt_nest += 1
        self.statement(indent + INDENT, block)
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
            self.block_body(indent + INDENT)
            self.body(indent, ["}", "else"], block)
        else:
            self.emit(indent, head)
            self.stmt_nest += 1
            self.statement(indent + INDENT, block)
            self.stmt_nest -= 1
            self.body(indent, ["else"], block)

    def while_statement(self, indent, block):
        self.body(indent, ["while", "("] + self.condition() + [")"], block)

    def do_statement(self, indent, block):
        self.body(indent, ["do"], block,
                  ["while", "("] + self.condition() + [")", ";"])

    def comment(self, indent):
        rng = self.rng
        words = [rng.pick(WORDS) for _ in range(rng.between(2, 24))]
        text = "/* " + " ".join(words) + " */"
        if len(indent) + len(text) <= MAX_LINE and len(words) <= 10:
            self.line(indent, text)
            return
        self.line(indent, "/*")
        row = " *"
        for word in words:
            if len(indent) + len(row) + 1 + len(word) > MAX_LINE - 20:
                self.line(indent, row)
                row = " *"
            row += " " + word
        self.line(indent, row)
        self.line(indent, " */")

    def block_body(self, indent):
        """The inside of a block: its locals, then its statements."""
        rng = self.rng
        self.block_level += 1
        outer_visible = self.visible
        if self.block_level == 1:
            names = rng.sample(self.shape.locals,
                               rng.between(1, MAX_BLOCK_LOCALS))
        elif rng.random() < 0.7:
            names = rng.sample(self.shape.locals, rng.between(1, 3))
        else:
            names = []
        while names:
            size = rng.between(1, 3)
            group, names = names[:size], names[size:]
            self.line(indent, "int " + ", ".join(group) + ";")
            self.visible = self.visible + group
        if self.block_level == 1:
            count = rng.between(3, 12)
        else:
            count = rng.between(1, 5)
        for _ in range(count):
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
        params = rng.sample(self.shape.params, rng.pick(PARAM_COUNTS))
        typed = number % 40 == 1 and number < 40 * INT_FUNCTIONS
        self.line("", ("int " if typed else "") + name + "(" +
                  ", ".join(params) + ")")
        # Old-style declarations; now and then a parameter is left out and
        # defaults to int.
        declared = [p for p in params if rng.random() < 0.9]
        while declared:
            size = rng.between(1, 3)
            group, declared = declared[:size], declared[size:]
            self.line("", "int " + ", ".join(group) + ";")
        self.functions.append((name, len(params)))
        self.visible = self.shape.globals + params
        self.line("", "{")
        self.block_body(INDENT)
        self.line("", "}")
        if self.shape.blank_lines:
            self.line("", "")

    def run(self):
        self.line("", "/* Generated benchmark input. */")
        globals_ = self.shape.globals
        self.line("", "int " + ", ".join(globals_[:2]) + ";")
        self.line("", "int " + ", ".join(globals_[2:]) + ";")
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
    args = list(argv)
    while len(args) >= 2 and args[0] in ("--seed", "--shape"):
        if args[0] == "--seed":
            seed = int(args[1])
        else:
            shape = args[1]
        args = args[2:]
    if len(args) not in (1, 2) or shape not in SHAPES:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    limit = int(float(args[0]) * MB)
    if len(args) == 2:
        with open(args[1], "w", encoding="ascii", newline="\n") as out:
            Generator(seed, out, limit, Shape(shape)).run()
    else:
        Generator(seed, sys.stdout, limit, Shape(shape)).run()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
