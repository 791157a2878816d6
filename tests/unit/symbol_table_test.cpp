// The symbol table driven directly, as the declaration parsers drive it:
// token_text and line_number set, a routine called, then the trace and the
// table's state checked. A fatal diagnostic counts as exit status 1.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "output/report.h"
#include "in_process.h"
#include "lexer/scanner.h"
#include "symbols/symbol_table.h"

namespace {

// One operation on the table, as run_step carries it out. A nest of scopes becomes a flat list of
// these, so a test can be written as data and run by play.
enum class act { variable, parameter, open, close, new_frame };

// The name is empty for open, close and new_frame, which leave token_text as the step before set
// it. The factories below fill in the fields a kind does not use, so a case reads as a list of
// declarations.
struct step {
    act what;
    std::string name;  // the declared name, for variable and parameter
    long long line;    // line_number while the step runs
};

step var(std::string name, long long line) { return {act::variable, std::move(name), line}; }
step par(std::string name, long long line) { return {act::parameter, std::move(name), line}; }
step open_at(long long line) { return {act::open, "", line}; }
step close_at(long long line) { return {act::close, "", line}; }
step new_frame() { return {act::new_frame, "", 0}; }

// What a run of steps leaves behind outside the table: the text captured while it ran, and 1 if a
// fatal_stop cut it short or 0 if all steps ran.
struct outcome {
    std::string out;
    int status;
};

// Stands in for the scanner by setting the globals add_symbol and check_redeclaration work from.
// std::string::copy writes no terminator, so the buffer is filled with NULs first and the copy is
// held to one less than its size; the last byte then stays NUL however long the name is.
// token_length gets the count really copied, not name.size().
void set_token(const std::string& name) {
    token_text.fill('\0');
    const std::size_t n = name.copy(token_text.data(), token_text.size() - 1);
    token_length = static_cast<int>(n);
}

void run_step(const step& s) {
    line_number = s.line;
    switch (s.what) {
        case act::variable: set_token(s.name); add_symbol(symbol_variable); break;
        case act::parameter: set_token(s.name); add_symbol(symbol_parameter); break;
        case act::open: open_scope(); break;
        case act::close: close_scope(); break;
        case act::new_frame: reset_frame_offsets(); break;
    }
}

// Runs the steps on the table as it stands, up to the first fatal stop.
outcome play(const std::vector<step>& steps) {
    // The table is not reset here, so a test may call play several times and have each call go on
    // from the state the last one left. Steps after a fatal one are not run: in the case x, y, x,
    // w the second x throws, and w leaves neither a trace line nor an entry.
    int status = 0;
    begin_capture();
    try {
        for (const step& s : steps) run_step(s);
    } catch (const fatal_stop&) {
        status = 1;
    }
    // The capture is ended here for both outcomes, since the fatal stop is caught above. Text
    // printed before the stop, the diagnostic included, is therefore part of the result.
    return {end_capture(), status};
}

// The trace lines, for the cases whose steps are generated.
std::string added(long long line, const std::string& name, long long offset) {
    return "Line " + std::to_string(line) + ":  added " + name + " onto symbol table at offset " +
           std::to_string(offset) + ".\n";
}
// The level is the one being entered, counted from 1 for the first scope inside the global one;
// closed prints the same number for the matching end.
std::string opened(long long line, int level) {
    return "Line " + std::to_string(line) + ":  beginning of scope (level " + std::to_string(level) + ").\n";
}
std::string closed(long long line, int level) {
    return "Line " + std::to_string(line) + ":  end of scope (level " + std::to_string(level) + ").\n";
}

// The table, its counters and the token are globals shared by the whole test program. They are put
// back before a test, so that it starts from an empty table at global scope, and again after it,
// so that nothing it declared or left open reaches the next one.
class SymbolTable : public ::testing::Test {
protected:
    void SetUp() override {
        reset_symbol_table();
        line_number = 0;
        set_token("");
    }
    void TearDown() override {
        reset_symbol_table();
        line_number = 0;
        set_token("");
    }
};

// These two must stay above trace_cases, which builds its strings from them: objects in one source
// file are initialized in the order they are defined.
const std::string name79(79, 'n');
// One character short of name79, so that shared78 + "b" and shared78 + "c" are 79 characters long
// and differ only in the last.
const std::string shared78(78, 'q');

// One row of the trace test: the steps, the exact text they print, and the state left behind. The
// two offsets are the ones the next variable and the next parameter would get, not the last ones
// given out.
struct trace_case {
    const char* what;
    std::vector<step> steps;
    std::string out;
    int status;
    int count;  // symbol_count after the steps
    int top;    // scope_top
    int level;  // scope_level
    long long local;
    long long param;
};

// Both counters move by 2 per entry added, variables down and parameters up. In the first case x
// and y take -4 and -6, leaving local at -8, while a, b and c take 4, 6 and 8, leaving param at
// 10. A name that is refused or passed over moves neither counter and adds no entry. Closing a
// scope lowers the count but does not give offsets back, and new_frame resets the offsets but
// keeps the entries.
const std::vector<trace_case> trace_cases = {
    {"variables go down from -4 and parameters up from 4, each on its own counter",
     {var("x", 1), par("a", 2), par("b", 2), var("y", 3), par("c", 3)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "Line 2:  added a onto symbol table at offset 4.\n"
     "Line 2:  added b onto symbol table at offset 6.\n"
     "Line 3:  added y onto symbol table at offset -6.\n"
     "Line 3:  added c onto symbol table at offset 8.\n",
     0, 5, 0, 0, -8, 10},
    {"a new frame restarts both counters",
     {var("x", 1), par("a", 2), var("y", 2), new_frame(), par("b", 5), var("z", 6)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "Line 2:  added a onto symbol table at offset 4.\n"
     "Line 2:  added y onto symbol table at offset -6.\n"
     "Line 5:  added b onto symbol table at offset 4.\n"
     "Line 6:  added z onto symbol table at offset -4.\n",
     0, 5, 0, 0, -6, 6},
    {"a variable declared twice in one scope ends the run",
     {var("x", 1), var("y", 1), var("x", 3), var("w", 4)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "Line 1:  added y onto symbol table at offset -6.\n"
     "x on line 3 already exists in scope.\n",
     1, 2, 0, 0, -8, 4},
    {"a variable declared twice in an inner scope ends the run",
     {open_at(1), var("v", 2), var("v", 2)},
     "Line 1:  beginning of scope (level 1).\n"
     "Line 2:  added v onto symbol table at offset -4.\n"
     "v on line 2 already exists in scope.\n",
     1, 1, 1, 1, -6, 4},
    {"a parameter with the name of a variable of the same scope ends the run",
     {var("x", 1), par("x", 2)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "x on line 2 already exists in scope.\n",
     1, 1, 0, 0, -6, 4},
    {"a parameter's name declared again, of either kind, is passed over silently",
     {par("a", 2), par("b", 2), par("a", 2), var("a", 3), var("b", 3), par("c", 3), var("z", 4)},
     "Line 2:  added a onto symbol table at offset 4.\n"
     "Line 2:  added b onto symbol table at offset 6.\n"
     "Line 3:  added c onto symbol table at offset 8.\n"
     "Line 4:  added z onto symbol table at offset -4.\n",
     0, 4, 0, 0, -6, 10},
    {"a passed-over parameter leaves its offset to the next one",
     {par("a", 1), par("b", 1), new_frame(), par("b", 5), par("c", 5)},
     "Line 1:  added a onto symbol table at offset 4.\n"
     "Line 1:  added b onto symbol table at offset 6.\n"
     "Line 5:  added c onto symbol table at offset 4.\n",
     0, 3, 0, 0, -4, 6},
    {"an inner scope may reuse the names of the enclosing one",
     {var("x", 1), par("p", 2), open_at(3), var("x", 4), var("p", 4), close_at(5)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "Line 2:  added p onto symbol table at offset 4.\n"
     "Line 3:  beginning of scope (level 1).\n"
     "Line 4:  added x onto symbol table at offset -6.\n"
     "Line 4:  added p onto symbol table at offset -8.\n"
     "Line 5:  end of scope (level 1).\n",
     0, 2, 0, 0, -10, 6},
    {"closing a scope keeps the enclosing scope's entries",
     {var("x", 1), open_at(2), var("x", 3), close_at(4), var("x", 5)},
     "Line 1:  added x onto symbol table at offset -4.\n"
     "Line 2:  beginning of scope (level 1).\n"
     "Line 3:  added x onto symbol table at offset -6.\n"
     "Line 4:  end of scope (level 1).\n"
     "x on line 5 already exists in scope.\n",
     1, 1, 0, 0, -8, 4},
    {"closing a scope drops its entries, so the enclosing scope may take the name",
     {open_at(1), var("z", 2), close_at(3), var("z", 4), var("z", 5)},
     "Line 1:  beginning of scope (level 1).\n"
     "Line 2:  added z onto symbol table at offset -4.\n"
     "Line 3:  end of scope (level 1).\n"
     "Line 4:  added z onto symbol table at offset -6.\n"
     "z on line 5 already exists in scope.\n",
     1, 1, 0, 0, -8, 4},
    {"nested blocks continue the offsets, and a closed block's are not given out again",
     {par("a", 1), open_at(2), var("y", 3), open_at(4), var("z", 5), close_at(6), open_at(7), var("v", 8),
      close_at(9), close_at(10)},
     "Line 1:  added a onto symbol table at offset 4.\n"
     "Line 2:  beginning of scope (level 1).\n"
     "Line 3:  added y onto symbol table at offset -4.\n"
     "Line 4:  beginning of scope (level 2).\n"
     "Line 5:  added z onto symbol table at offset -6.\n"
     "Line 6:  end of scope (level 2).\n"
     "Line 7:  beginning of scope (level 2).\n"
     "Line 8:  added v onto symbol table at offset -8.\n"
     "Line 9:  end of scope (level 2).\n"
     "Line 10:  end of scope (level 1).\n",
     0, 1, 0, 0, -10, 6},
    {"empty scopes show the same level on their opening and closing lines",
     {open_at(1), open_at(1), close_at(2), open_at(2), close_at(3), close_at(3)},
     "Line 1:  beginning of scope (level 1).\n"
     "Line 1:  beginning of scope (level 2).\n"
     "Line 2:  end of scope (level 2).\n"
     "Line 2:  beginning of scope (level 2).\n"
     "Line 3:  end of scope (level 2).\n"
     "Line 3:  end of scope (level 1).\n",
     0, 0, 0, 0, -4, 4},
    {"a 79-character name is printed whole, in the trace and in the redeclaration message",
     {var(name79, 1), var(name79, 2)},
     "Line 1:  added " + name79 + " onto symbol table at offset -4.\n" + name79 +
         " on line 2 already exists in scope.\n",
     1, 1, 0, 0, -6, 4},
    {"names that differ only after their 7th character are different names",
     {var("counter1", 1), var("counter2", 1), var("counter", 1), par("abcdefgh", 2), var("abcdefg", 2),
      var(shared78 + "b", 3), var(shared78 + "c", 3), var(shared78, 3)},
     "Line 1:  added counter1 onto symbol table at offset -4.\n"
     "Line 1:  added counter2 onto symbol table at offset -6.\n"
     "Line 1:  added counter onto symbol table at offset -8.\n"
     "Line 2:  added abcdefgh onto symbol table at offset 4.\n"
     "Line 2:  added abcdefg onto symbol table at offset -10.\n"
     "Line 3:  added " + shared78 + "b onto symbol table at offset -12.\n"
     "Line 3:  added " + shared78 + "c onto symbol table at offset -14.\n"
     "Line 3:  added " + shared78 + " onto symbol table at offset -16.\n",
     0, 8, 0, 0, -18, 6},
};

TEST_F(SymbolTable, Traces) {
    for (const trace_case& c : trace_cases) {
        SCOPED_TRACE(c.what);
        // The fixture resets once per test, not once per row, so without this the x of one case
        // would be a redeclaration in the next.
        reset_symbol_table();
        const outcome r = play(c.steps);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(symbol_count, c.count);
        EXPECT_EQ(scope_top, c.top);
        EXPECT_EQ(scope_level, c.level);
        EXPECT_EQ(local_offset, c.local);
        EXPECT_EQ(param_offset, c.param);
    }
}

TEST_F(SymbolTable, StartStateAfterUse) {
    // Leaves two scopes open and both counters moved, so the values checked below can only come
    // from the reset and not from a table that was still fresh.
    play({var("x", 1), par("a", 1), open_at(2), open_at(3), var("y", 4)});
    reset_symbol_table();
    EXPECT_EQ(symbol_count, 0);
    EXPECT_EQ(scope_top, 0);
    EXPECT_EQ(scope_level, 0);
    // Entries are numbered from 1, so the global scope's first entry is 1 even while the table is
    // empty.
    EXPECT_EQ(scope_stack[0], 1);
    EXPECT_EQ(local_offset, -4);
    EXPECT_EQ(param_offset, 4);
    // The old global x is gone with the rest.
    EXPECT_EQ(play({var("x", 7)}).out, "Line 7:  added x onto symbol table at offset -4.\n");
}

TEST_F(SymbolTable, EntriesHoldWholeNameKindAndOffset) {
    ASSERT_EQ(play({var("x", 1), par("abcdefgh", 2), var(name79, 3)}).status, 0);
    // Fatal to the test because the loop below reads entries 1 to 3, which hold these symbols only
    // if all three were added.
    ASSERT_EQ(symbol_count, 3);
    struct expected_entry {
        std::string name;
        int kind;
        long long offset;
    };
    // The second variable gets -6 although a parameter was added between the two, because the
    // kinds count separately.
    const expected_entry want[] = {
        {"x", symbol_variable, -4}, {"abcdefgh", symbol_parameter, 4}, {name79, symbol_variable, -6}};
    // Table entries start at 1 and the expected array at 0, hence the i - 1.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const symbol_entry& e = symbol_table[i];
        EXPECT_EQ(std::string(e.name.data()), want[i - 1].name);
        EXPECT_EQ(e.kind, want[i - 1].kind);
        EXPECT_EQ(e.offset, want[i - 1].offset);
        EXPECT_EQ(e.unused, 0);
    }
}

// symbol_count, scope_top, scope_level and the innermost scope's first entry
// after each step of a nest of blocks.
TEST_F(SymbolTable, StateFollowsTheNest) {
    struct row {
        step s;
        int count, top, level, first;
    };
    const row rows[] = {
        {var("g", 1), 1, 0, 0, 1},   {open_at(2), 1, 1, 1, 2},   {var("a", 3), 2, 1, 1, 2},
        {var("b", 3), 3, 1, 1, 2},   {open_at(4), 3, 2, 2, 4},   {open_at(4), 3, 3, 3, 4},
        {var("c", 5), 4, 3, 3, 4},   {close_at(6), 3, 2, 2, 4},  {var("d", 7), 4, 2, 2, 4},
        {close_at(8), 3, 1, 1, 2},   {var("e", 9), 4, 1, 1, 2},  {close_at(10), 1, 0, 0, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "line " << r.s.line);
        // The rows build on one another in a single table, so a step that fails makes the later
        // expectations meaningless and ends the test.
        ASSERT_EQ(play({r.s}).status, 0);
        EXPECT_EQ(symbol_count, r.count);
        EXPECT_EQ(scope_top, r.top);
        EXPECT_EQ(scope_level, r.level);
        EXPECT_EQ(scope_stack[scope_top], r.first);
    }
    // The global g sits below all the nested scopes, so none of the closings or later additions
    // may have touched entry 1.
    EXPECT_EQ(std::string(symbol_table[1].name.data()), "g");
}

TEST_F(SymbolTable, CheckRedeclarationSearchesOnlyTheInnermostScope) {
    ASSERT_EQ(play({var("x", 1), par("p", 1), open_at(2), var("y", 3), par("q", 3)}).status, 0);
    struct row {
        const char* name;
        int result;  // -1: the run ends
        const char* out;
    };
    // The result depends on the entry found, not on what is being declared: 1 means the innermost
    // scope has no such name, 0 that it has it as a parameter, and a match with a variable ends
    // the run. Since x and p exist only in the enclosing scope, they count as new here.
    const row rows[] = {
        {"x", 1, ""},  // in the enclosing scope only
        {"p", 1, ""},
        {"z", 1, ""},
        {"q", 0, ""},
        {"y", -1, "y on line 4 already exists in scope.\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        line_number = 4;
        set_token(r.name);
        // The value stays -1 when check_redeclaration throws, which is how the rows express a run
        // that ends.
        int result = -1;
        begin_capture();
        try {
            result = check_redeclaration();
        } catch (const fatal_stop&) {
        }
        EXPECT_EQ(end_capture(), r.out);
        EXPECT_EQ(result, r.result);
        // The check only looks. The four entries stay, and the counters keep the values the setup
        // left: two variables from -4 give -8, two parameters from 4 give 8.
        EXPECT_EQ(symbol_count, 4);
        EXPECT_EQ(local_offset, -8);
        EXPECT_EQ(param_offset, 8);
    }
}

// Steps declaring the variables v<first> to v<last> on line 1.
std::vector<step> variables(int first, int last) {
    // Both ends are included, and the names are all different, so the steps fill the table without
    // meeting a redeclaration.
    std::vector<step> steps;
    for (int i = first; i <= last; ++i) steps.push_back(var("v" + std::to_string(i), 1));
    return steps;
}

TEST_F(SymbolTable, NinetyNineLiveSymbolsFitTheHundredthIsFatal) {
    // Stops one short of the limit so that the next two calls test the last entry that fits and
    // the first that does not. Variable i lies at -2 - 2i, so v98 is at -198 and v99 at -200.
    outcome r = play(variables(1, 98));
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(symbol_count, 98);

    r = play({var("v99", 2)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Line 2:  added v99 onto symbol table at offset -200.\n");
    EXPECT_EQ(symbol_count, 99);

    r = play({var("v100", 3)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "ERROR.  Symbol table full.\n");
    // The refused symbol must leave no trace in the state: the count stays at 99, the next offset
    // at -202, and the last entry is still v99 with its own name and offset.
    EXPECT_EQ(symbol_count, 99);
    EXPECT_EQ(local_offset, -202);
    EXPECT_EQ(std::string(symbol_table[99].name.data()), "v99");
    EXPECT_EQ(symbol_table[99].offset, -200);

    // A parameter is refused the same way.
    r = play({par("p", 4)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "ERROR.  Symbol table full.\n");
    EXPECT_EQ(param_offset, 4);
}

TEST_F(SymbolTable, FullTableStillSearchesBeforeRefusing) {
    std::vector<step> fill = variables(1, 98);
    // The last entry is a parameter so that both kinds of match can be tried on a full table.
    fill.push_back(par("p", 1));
    ASSERT_EQ(play(fill).status, 0);
    ASSERT_EQ(symbol_count, 99);

    // The name is found as a parameter and passed over, so the lack of room does not matter. In
    // the same way v7 below ends the run with the redeclaration message and not with the one for a
    // full table.
    outcome r = play({var("p", 2)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    r = play({var("v7", 3)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "v7 on line 3 already exists in scope.\n");
    EXPECT_EQ(symbol_count, 99);
}

TEST_F(SymbolTable, CapacityCountsLiveSymbolsOfAllScopes) {
    std::vector<step> steps = variables(1, 50);
    steps.push_back(open_at(2));
    // Adds 49 symbols to the 50 of the global scope, so the limit is reached by the two scopes
    // together and not by either alone.
    for (int i = 51; i <= 99; ++i) steps.push_back(var("v" + std::to_string(i), 3));
    ASSERT_EQ(play(steps).status, 0);
    ASSERT_EQ(symbol_count, 99);

    EXPECT_EQ(play({var("w", 4)}).out, "ERROR.  Symbol table full.\n");
    EXPECT_EQ(symbol_count, 99);

    // Closing the scope makes room again; offsets go on from where they were.
    const outcome r = play({close_at(5), var("w", 6)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Line 5:  end of scope (level 1).\nLine 6:  added w onto symbol table at offset -202.\n");
    EXPECT_EQ(symbol_count, 51);
}

TEST_F(SymbolTable, NineteenNestedScopesOpenTheTwentiethIsFatal) {
    std::vector<step> opens;
    std::string want;
    for (int level = 1; level <= 19; ++level) {
        opens.push_back(open_at(level));
        want += opened(level, level);
    }
    // With g as entry 1, all the empty scopes start at entry 2, which tells their records apart
    // from the global one's, whose first entry is 1.
    ASSERT_EQ(play({var("g", 1)}).status, 0);
    outcome r = play(opens);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(scope_top, 19);
    EXPECT_EQ(scope_level, 19);
    EXPECT_EQ(scope_stack[19], 2);

    // Too many scopes gives the same message as too many symbols. The refused opening changes
    // neither the scope numbers nor the nineteen records, as the closings further down rely on.
    r = play({open_at(20)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "ERROR.  Symbol table full.\n");
    EXPECT_EQ(scope_top, 19);
    EXPECT_EQ(scope_level, 19);
    EXPECT_EQ(symbol_count, 1);
    for (int k = 1; k <= 19; ++k) EXPECT_EQ(scope_stack[k], 2) << "record " << k;

    // The nineteen scopes still close in order, down to the global one.
    std::vector<step> closes;
    want.clear();
    for (int level = 19; level >= 1; --level) {
        closes.push_back(close_at(40 - level));
        want += closed(40 - level, level);
    }
    r = play(closes);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(scope_top, 0);
    EXPECT_EQ(scope_level, 0);
    EXPECT_EQ(symbol_count, 1);
}

TEST_F(SymbolTable, DeepestScopeTakesSymbols) {
    std::vector<step> steps;
    for (int level = 1; level <= 19; ++level) steps.push_back(open_at(1));
    steps.push_back(var("x", 2));
    steps.push_back(close_at(3));
    const outcome r = play(steps);
    EXPECT_EQ(r.status, 0);
    // Only the end of the trace is compared, as the openings before it are checked in the previous
    // test. The table is empty when x is added, so x gets the first offset, -4, even at level 19.
    EXPECT_TRUE(r.out.ends_with(opened(1, 19) + added(2, "x", -4) + closed(3, 19))) << r.out;
    EXPECT_EQ(symbol_count, 0);
}

// Offsets are 64-bit and printed as signed decimals, past the range of 32 bits.
TEST_F(SymbolTable, WideOffsets) {
    struct row {
        long long local, param;
        std::string out;
        long long local_after, param_after;
    };
    // The counters start two additions away from their final values. In the first row the second
    // variable lands exactly on the lowest 32-bit value and the second parameter one past the
    // highest. In the last row the local counter ends at LLONG_MIN and the parameter counter at
    // LLONG_MAX - 1, as far as steps of 2 can go without signed overflow, so a further declaration
    // must not be added to that row.
    const row rows[] = {
        {-2147483646LL, 2147483646LL,
         "Line 9:  added x onto symbol table at offset -2147483646.\n"
         "Line 9:  added y onto symbol table at offset -2147483648.\n"
         "Line 9:  added p onto symbol table at offset 2147483646.\n"
         "Line 9:  added q onto symbol table at offset 2147483648.\n",
         -2147483650LL, 2147483650LL},
        {-3000000000LL, 5000000000LL,
         "Line 9:  added x onto symbol table at offset -3000000000.\n"
         "Line 9:  added y onto symbol table at offset -3000000002.\n"
         "Line 9:  added p onto symbol table at offset 5000000000.\n"
         "Line 9:  added q onto symbol table at offset 5000000002.\n",
         -3000000004LL, 5000000004LL},
        {LLONG_MIN + 4, LLONG_MAX - 5,
         "Line 9:  added x onto symbol table at offset -9223372036854775804.\n"
         "Line 9:  added y onto symbol table at offset -9223372036854775806.\n"
         "Line 9:  added p onto symbol table at offset 9223372036854775802.\n"
         "Line 9:  added q onto symbol table at offset 9223372036854775804.\n",
         LLONG_MIN, LLONG_MAX - 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.local);
        // Needed before the counters are set, both because the rows declare the same four names
        // and because the reset itself sets the counters.
        reset_symbol_table();
        local_offset = r.local;
        param_offset = r.param;
        const outcome o = play({var("x", 9), var("y", 9), par("p", 9), par("q", 9)});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, r.out);
        EXPECT_EQ(local_offset, r.local_after);
        EXPECT_EQ(param_offset, r.param_after);
        // Entry 2 is y, one step of 2 below x. This checks that the stored offset, and not only
        // the printed one, keeps its full width.
        EXPECT_EQ(symbol_table[2].offset, r.local - 2);
    }
}

// token_text as the scanner leaves it: the name and its NUL over what a
// longer token before it left there.
void set_token_over(const std::string& name, const std::string& left_over) {
    // The order matters, since set_token clears the whole buffer. Writing "cn" over
    // "counter_total_value_1" leaves "cn", a NUL, and then "nter_total_value_1", so a comparison
    // that looks past the NUL sees the old text. Unlike set_token, this does not shorten the name,
    // which must leave room in the buffer for its NUL.
    set_token(left_over);
    name.copy(token_text.data(), name.size());
    token_text[name.size()] = '\0';
    token_length = static_cast<int>(name.size());
}

// The innermost scope's names are compared whole: names that share their
// first 7, 8 or 9 characters, all but the last, or all but the first, a
// prefix and an extension of a declared name are other names, whatever a
// longer token left after the NUL; the declared name itself is found.
TEST_F(SymbolTable, NamesSharingTheirFirstCharactersAreToldApart) {
    const std::string longest = "counter_total_value_1";
    // The open_at puts the names in an inner scope. The lengths run from 3 to 21 characters, one
    // of them exactly 16, and several are prefixes of others.
    ASSERT_EQ(play({open_at(1), var("counter", 1), var("counter_", 1), var("counter_a", 1), var(longest, 1),
                    var("abcdefghijklmnop", 1), var("cnt", 1), par("p_param", 1)})
                  .status,
              0);
    const struct {
        const char* name;
        int result;  // -1: the run ends
    } rows[] = {
        {"counte", 1},
        {"counterx", 1},
        {"counter_b", 1},
        {"counter_ab", 1},
        {"counter_total_value_2", 1},
        {"counter_total_value_11", 1},
        {"bbcdefghijklmnop", 1},
        {"abcdefghijklmnoq", 1},
        {"c", 1},
        {"counter", -1},
        {"counter_", -1},
        {"counter_a", -1},
        {"counter_total_value_1", -1},
        {"abcdefghijklmnop", -1},
        {"cnt", -1},
        {"cn", 1},
        {"p_param", 0},
    };
    // The left-over text is nothing, a declared name that several rows are prefixes of, or 79
    // characters that match no name. The result must be the same for all three.
    // check_redeclaration adds nothing, so one table serves all the passes.
    for (const std::string& left_over : {std::string(), longest, std::string(79, 'z')}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " over " << left_over);
            line_number = 2;
            set_token_over(r.name, left_over);
            int result = -1;
            begin_capture();
            try {
                result = check_redeclaration();
            } catch (const fatal_stop&) {
            }
            const std::string out = end_capture();
            EXPECT_EQ(result, r.result);
            EXPECT_EQ(out, r.result == -1 ? std::string(r.name) + " on line 2 already exists in scope.\n" : "");
        }
    }
}

// A crowded scope, its names sharing their first characters: an inner
// scope may declare them again, finds its own, and once it is closed the
// enclosing scope finds its own again and none of the inner ones.
TEST_F(SymbolTable, CrowdedScopesFindTheirOwnNamesOnly) {
    const auto total = [](int i) { return "total_" + std::to_string(i); };
    std::vector<step> steps;
    for (int i = 1; i <= 45; ++i) steps.push_back(var(total(i), 1));
    steps.push_back(open_at(2));
    // The inner scope declares the outer 45 names again and five more, total_46 to total_50, which
    // tell the two scopes apart after the closing. The 95 symbols stay under the limit of 99.
    for (int i = 1; i <= 50; ++i) steps.push_back(var(total(i), 3));
    ASSERT_EQ(play(steps).status, 0);
    ASSERT_EQ(symbol_count, 95);
    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE(total(i));
        set_token(total(i));
        // The check prints its message before it throws, so the output is captured and then
        // dropped; only the throw matters here.
        begin_capture();
        EXPECT_THROW(check_redeclaration(), fatal_stop);
        end_capture();
        // The same name with one more character is not declared anywhere, so it must be reported
        // as new even among names that share its beginning.
        set_token(total(i) + "x");
        EXPECT_EQ(check_redeclaration(), 1);
    }
    ASSERT_EQ(play({close_at(4)}).status, 0);
    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE(total(i));
        set_token(total(i));
        begin_capture();
        int result = -1;
        try {
            result = check_redeclaration();
        } catch (const fatal_stop&) {
        }
        end_capture();
        // After the closing, total_1 to total_45 are found again as the outer scope's own
        // variables, while total_46 to total_50 went with the inner scope and count as new.
        EXPECT_EQ(result, i <= 45 ? -1 : 1);
    }
    // A scope opened again starts empty, and its names come and go with it.
    EXPECT_EQ(play({open_at(5), var(total(46), 5), close_at(6), var(total(46), 7), open_at(8), var(total(46), 8)}).out,
              opened(5, 1) + added(5, total(46), -194) + closed(6, 1) + added(7, total(46), -196) + opened(8, 1) +
                  added(8, total(46), -198));
    EXPECT_EQ(play({var(total(46), 9)}).status, 1);
}

}  // namespace
