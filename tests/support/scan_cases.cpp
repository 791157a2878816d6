// The one test every row of a scanner table runs.
#include "scan_cases.h"

#include "in_process.h"

void PrintTo(const scan_case& c, std::ostream* os) { *os << c.name; }

// GoogleTest needs these names to be unique within a table and made of letters, digits and
// underscores.
std::string case_name(const testing::TestParamInfo<scan_case>& info) { return info.param.name; }

TEST_P(Scan, CodesTextsMessagesAndLineNumber) {
    const scan_case& c = GetParam();
    const scan_result r = scan_text(c.source);
    // These checks are non-fatal, so one failing row reports each field that differs.
    EXPECT_EQ(r.codes, c.codes);
    if (!c.texts.empty()) {
        EXPECT_EQ(r.texts, c.texts);
    }
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.line_number, c.lines);
}
