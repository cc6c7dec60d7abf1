// test_replay_format.cpp -- the replay header's fields hold each byte once, and docs/replay-format.md lays the header out as the code's tables do.
#include "replay/replay.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum { BITS_PER_BYTE = 8 };

// A field of the header: where, how wide, its name, and what the document's values must say of it.
struct LayoutRow {
    int at, bytes;
    std::string name, must_say; // must_say: "" when the values may say anything
};
const char* const RESERVED = "(reserved)";

std::string row_text(const LayoutRow& r)
{
    return "| " + std::to_string(r.at) + " | " + std::to_string(r.bytes) + " | " + r.name + " | " + r.must_say + " |";
}

const char* run_field_name(int64_t ReplayStart::*value)
{
    for (const RunField& f : RUN_STATE)
        if (f.value == value) return f.name;
    return "?";
}

// What a field's values must say: its range, that it is never 0, or which of its bits are refused.
std::string values_words(const RunField& f)
{
    int top = BITS_PER_BYTE * f.bytes - 1, lowest_unknown = 0;
    switch (f.check) {
    case RUN_CHECK_RANGE:
        return std::to_string(f.lo) + ".." + (f.hi_field ? run_field_name(f.hi_field) : std::to_string(f.hi));
    case RUN_CHECK_NOT_ZERO:
        return "never 0";
    case RUN_CHECK_BITS:
        while (f.hi >> lowest_unknown) lowest_unknown++;
        if (lowest_unknown == top) return "bit " + std::to_string(top) + " is refused";
        return "bits " + std::to_string(lowest_unknown) + "-" + std::to_string(top) + " are refused";
    default:
        return "";
    }
}

// The header as the code's tables lay it out, in the order of its bytes, each gap a reserved field.
std::vector<LayoutRow> code_layout()
{
    std::vector<LayoutRow> fields;
    for (const ReplayFileField& f : REPLAY_FILE_FIELD) fields.push_back({f.at, f.bytes, f.name, ""});
    for (const RunField& f : RUN_STATE) fields.push_back({f.at, f.bytes, f.name, values_words(f)});
    std::sort(fields.begin(), fields.end(), [](const LayoutRow& a, const LayoutRow& b) { return a.at < b.at; });
    std::vector<LayoutRow> rows;
    int next = 0;
    for (const LayoutRow& f : fields) {
        if (f.at > next) rows.push_back({next, f.at - next, RESERVED, "0"});
        rows.push_back(f);
        next = std::max(next, f.at + f.bytes);
    }
    if (next < REPLAY_HEADER_BYTES) rows.push_back({next, REPLAY_HEADER_BYTES - next, RESERVED, "0"});
    return rows;
}

// The rows of the document's table that lie in the header: "| offset | bytes | field | values |",
// the field's name with its code marks taken off; the values go into must_say.
std::vector<LayoutRow> document_layout(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<LayoutRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() < 4 || cells[0].empty() || cells[0].find_first_not_of("0123456789") != std::string::npos ||
            cells[1].empty() || cells[1].find_first_not_of("0123456789") != std::string::npos)
            continue;
        int at = std::stoi(cells[0]);
        if (at >= REPLAY_HEADER_BYTES) continue;
        std::erase(cells[2], '`');
        rows.push_back({at, std::stoi(cells[1]), cells[2], cells[3]});
    }
    return rows;
}

TEST(ReplayFormat, EveryHeaderByteBelongsToOneFieldAtMost)
{
    int holders[REPLAY_HEADER_BYTES] = {};
    auto hold = [&](const char* name, int at, int bytes) {
        ASSERT_TRUE(at >= 0 && bytes >= 1 && at + bytes <= REPLAY_HEADER_BYTES) << name << " lies outside the header";
        for (int i = at; i < at + bytes; i++) EXPECT_EQ(++holders[i], 1) << name << " shares byte " << i;
    };
    for (const ReplayFileField& f : REPLAY_FILE_FIELD) hold(f.name, f.at, f.bytes);
    for (const RunField& f : RUN_STATE) hold(f.name, f.at, f.bytes);
}

// A row the game can neither read nor, when a watched run puts it back, write would be lost silently.
TEST(ReplayFormat, EveryRowIsKeptWhereTheGameCanReadAndWriteIt)
{
    for (const RunField& f : RUN_STATE) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(f.lives || f.read) << "nowhere to read it from";
        if (f.put != RUN_NOT_PUT) {
            EXPECT_TRUE(f.lives || f.write) << "nowhere to put it back";
        }
        EXPECT_FALSE(f.lives && (f.read || f.write)) << "both a variable and procedures: which one holds it?";
    }
}

// docs/replay-format.md's table is written by hand; when the code's tables change, this says which
// rows of it to write anew (the values' words as the reader checks them, to be said in the row).
TEST(ReplayFormat, TheDocumentsHeaderTableIsTheCodes)
{
    std::vector<LayoutRow> code = code_layout();
    std::vector<LayoutRow> doc = document_layout(std::string(TEST_SOURCE_DIR) + "/docs/replay-format.md");
    for (size_t i = 0; i < std::max(code.size(), doc.size()); i++) {
        if (i >= doc.size()) {
            ADD_FAILURE() << "the document lacks " << row_text(code[i]);
            continue;
        }
        if (i >= code.size()) {
            ADD_FAILURE() << "the code has no field " << row_text(doc[i]);
            continue;
        }
        const LayoutRow &c = code[i], &d = doc[i];
        EXPECT_TRUE(c.at == d.at && c.bytes == d.bytes && c.name == d.name)
            << "the document says " << row_text(d) << "\nthe code says " << row_text(c);
        EXPECT_TRUE(d.must_say.find(c.must_say) != std::string::npos)
            << c.name << "'s values should say \"" << c.must_say << "\": " << d.must_say;
    }
}

} // namespace
