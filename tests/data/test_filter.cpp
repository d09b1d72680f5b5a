/*
 * Tests the text filter of the point table. A fixture fills a fresh database with nine points from
 * two cases, and each case sets a filter expression and compares the visible records, in table
 * order, as Nd/Nh/Name. Malformed expressions must throw FilterError and leave no records visible.
 * Quoted values must reach the query only as bound parameters.
 */
#include "common/Errors.h"
#include "data/Database.h"
#include "data/Filter.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace zorel;
using namespace zorel::data;

namespace {

// One point row: T is "t" for traverse points. Cont and Par are set only when they are 0 or more,
// so -1 leaves the field null.
struct Pt {
    int nd, nh, name;
    const char* t;
    int cont; // -1 = empty
    int par;  // -1 = empty
};

// Case 1 traverse 1: traverse points 1..3, hanging points 10, 11 (no contour)
// and 12 (contour 2) from point 2; case 1 traverse 2: traverse point 1 and
// hanging point 20 (contour 1) from it; case 2: traverse point 1.
const Pt kPoints[] = {
    {1, 1, 1, "t", -1, -1}, {1, 1, 2, "t", -1, -1}, {1, 1, 3, "t", -1, -1},
    {1, 1, 10, "", -1, 2},  {1, 1, 11, "", -1, 2},  {1, 1, 12, "", 2, 2},
    {1, 2, 1, "t", -1, -1}, {1, 2, 20, "", 1, 1},   {2, 1, 1, "t", -1, -1},
};

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<Database>(dir.path);
        t = db->openTable(pointTableDef());
        t->setFilter("");
        for (const auto& p : kPoints) {
            t->append();
            t->setField("Nd", p.nd);
            t->setField("Nh", p.nh);
            t->setField("Name", p.name);
            t->setField("T", p.t);
            if (p.cont >= 0) t->setField("Cont", p.cont);
            if (p.par >= 0) t->setField("Par", p.par);
            t->post();
        }
    }

    // The loop stops when the table is empty, or after the record whose recNo equals recordCount()
    // - 1, so next() is not called past that record.
    std::vector<std::string> names(const std::string& filter) {
        t->setFilter(filter);
        std::vector<std::string> out;
        for (t->first(); !t->isEmpty(); t->next()) {
            out.push_back(t->asString("Nd") + "/" + t->asString("Nh") + "/" + t->asString("Name"));
            if (t->recNo() == t->recordCount() - 1) break;
        }
        return out;
    }

    TempDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> t;
};

TEST_F(FilterTest, ExpressionsOfTheProgramSelectTheRightPoints) {
    using V = std::vector<std::string>;
    struct Case {
        const char* filter;
        V expected;
    } cases[] = {
        {"", V{"1/1/10", "1/1/11", "1/1/12", "1/1/1", "1/1/2", "1/1/3", "1/2/20", "1/2/1", "2/1/1"}},
        {"ND='1' and T='t'", V{"1/1/1", "1/1/2", "1/1/3", "1/2/1"}},
        {"ND='1'and Nh='1' and T='t'", V{"1/1/1", "1/1/2", "1/1/3"}},
        {"ND='1' and NH='1' and T='t'", V{"1/1/1", "1/1/2", "1/1/3"}},
        {"ND='1' and NH='1' and Par='2'", V{"1/1/10", "1/1/11", "1/1/12"}},
        {"ND='1' and NH='1' and T<>'t'", V{"1/1/10", "1/1/11", "1/1/12"}},
        {"ND='1' and T<>'t'", V{"1/1/10", "1/1/11", "1/1/12", "1/2/20"}},
        {"ND='1' and T<>'t' and Cont=Null", V{"1/1/10", "1/1/11"}},
        {"ND='1' and T<>'t' and Cont='2'", V{"1/1/12"}},
        {"ND='1' and Par='2' and T<>'t'", V{"1/1/10", "1/1/11", "1/1/12"}},
        {"Nd='1' and NH='1' and T='t'", V{"1/1/1", "1/1/2", "1/1/3"}},
        {"Nd='1' and Nh='1' and T='t'", V{"1/1/1", "1/1/2", "1/1/3"}},
        {"Nd='1' and T<>'t'", V{"1/1/10", "1/1/11", "1/1/12", "1/2/20"}},
        {"ND=2", V{"2/1/1"}},
        {"ND=3", V{}},
        {"nd = '1.0' AND cont <> null", V{"1/1/12", "1/2/20"}},
        {"(Nd='2' or Nh='2') and T='t'", V{"1/2/1", "2/1/1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.filter), c.expected) << c.filter;
        // The record count must also agree with the number of names that were walked.
        EXPECT_EQ(t->recordCount(), static_cast<int>(c.expected.size())) << c.filter;
    }
}

TEST_F(FilterTest, MalformedExpressionsRaiseAndSelectNothing) {
    const char* bad[] = {
        "ND='1' and",         // cut short
        "ND='1",              // quote not closed
        "Foo='1'",            // no such field
        "ND='abc'",           // not a number for a numeric field
        "ND",                 // no operator
        "ND='1' T='t'",       // missing and
        "ND='1' ; drop table angle", // not part of the grammar
        "Cont<Null",
        "(ND='1'",
    };
    // After each failed expression the table must show no records at all.
    for (const char* f : bad) {
        EXPECT_THROW(t->setFilter(f), FilterError) << f;
        EXPECT_EQ(t->recordCount(), 0) << f;
        EXPECT_TRUE(t->isEmpty());
    }
    // The table is intact and a good filter works again.
    t->setFilter("");
    EXPECT_EQ(t->recordCount(), 9);
}

TEST(FilterSql, ValuesNeverReachTheSqlText) {
    // The doubled quote is an escaped quote, so the second value is x' OR 1=1 --. It must appear
    // only as the second bound parameter and never in the SQL text.
    auto f = Filter::parse("Nd='1' and T<>'x'' OR 1=1 --'", pointTableDef());
    EXPECT_EQ(f->sql().find("OR 1=1"), std::string::npos);
    EXPECT_EQ(f->params().size(), 2u);
    EXPECT_EQ(f->params()[1].asString(), "x' OR 1=1 --");
}

} // namespace
