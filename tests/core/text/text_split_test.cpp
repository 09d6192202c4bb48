// Cutting texts into lines and lines into tab-separated fields: the line ends of other
// systems, a missing last line end, empty lines and fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

using Pieces = std::vector<std::string>;

TEST(TextLines, LineEndsOfEverySystemAndAMissingLastOne) {
    const struct {
        std::string text;
        Pieces lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a\r"}}, // only the CR right before the LF belongs to the line end
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(TabSeparated, EmptyFieldsCount) {
    EXPECT_EQ(SplitTabs(""), Pieces{""});
    EXPECT_EQ(SplitTabs("a\t\tb"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(SplitTabs("\ta\t"), (Pieces{"", "a", ""}));
}
